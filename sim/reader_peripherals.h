#pragma once
// The card technologies and the display a reader may have, attached in one call: the
// MIFARE and ISO15693 cards (CardTechModel), the ISO14443A card behind the APDU
// pass-through (ApduModel) and the text display (DisplayModel).
class SimDevice;

void AttachReaderPeripherals(SimDevice &device);
