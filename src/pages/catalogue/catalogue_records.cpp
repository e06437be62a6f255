#include "catalogue_records.h"

#include <algorithm>
#include <array>

namespace {

// clang-format off
constexpr std::array kRows = {
    // COMM.
    CatalogueRow{"tsComm", "btnGetCommDelay", "btnSetCommDelay", 0x0005, {0x0005},
                 "edCommTimeout edCommTxDelay edCommRxDelay edCommEof1 edCommEof2", ""},
    CatalogueRow{"tsComm", "btnGetBaudrate", "btnSetBaudrate", 0x0004, {0x0004},
                 "cmbSetBaud cmbSetParity cmbSetData cmbSetStop", ""},
    // Bit 0x4000 and the bits under the encryption field have no box: they go back as 0.
    CatalogueRow{"tsComm", "btnGetAutoMode", "btnAutoMode", 0x0110, {0x0110},
                 "chkAutoEN chkAutoTIME chkAutoDI chkAutoID chkAutoSN chkAutoPIN chkAutoASC chkAutoEXIT chkAutoCLR "
                 "chkAutoBCC chkAutoCRC cmbAutoEncrypt edAutoModeDelay edAutoHeartbeat", ""},
    // READER.
    CatalogueRow{"tsReader", "btnGetCardMode", "btnSetCardMode", 0x0203, {0x0203},
                 "cmbCardMode edSameCard chkGreenMode chkResetMode", ""},
    CatalogueRow{"tsReader", "btnGetInterface", "btnSetInterface", 0x0202, {0x0202},
                 "cmbInterface cmbWieBits cmbRS485Bits chkRUID", ""},
    CatalogueRow{"tsReader", "btnGetMessageMode", "btnSetMessageMode", 0x0204, {0x0204},
                 "cmbMessageLed chkActiveLed edMessageLedDelay edMessageBeepDelay", ""},
    // KEYPAD.
    CatalogueRow{"tsKeypad", "btnGetKeypad", "btnSetKeypad", 0x0301, {0x0301},
                 "edKeyNumber cmbKeyMode edStatusNumber edStatusDelay edTouchLevel edBackDelay", ""},
    CatalogueRow{"tsKeypad", "btnGetPinError", "btnSetPinError", 0x0522, {0x0522},
                 "edPinErrorTime edPinErrorDelay chkPinErrorAlarm", ""},
    // WIEGAND: the channel IDs are the module's addresses.
    CatalogueRow{"tsWiegand", "btnWieGetID", "btnWieID", 0x0211, {0x0211},
                 "edWieId1 edWieId2 edWieId3 edWieId4", "edWieId1 edWieId2 edWieId3 edWieId4"},
    // Exciters: the area ID and the channel IDs tell one exciter from its neighbours.
    CatalogueRow{"tsPulsarS", "btnGetExciter", "btnSetExciter", 0x0291, {0x0291},
                 "cmbExciterMode edExciterDelay edExciterLoop edExciterPower", ""},
    CatalogueRow{"tsPulsarS", "btnGetExID", "btnSetExID", 0x0293, {0x0293}, "edExID", "edExID"},
    // The exciter's message mode is the reader's record: its delays are READER's boxes.
    CatalogueRow{"tsPulsarS", "btnGetMessageMode2", "btnSetMessageMode2", 0x0204, {0x0204},
                 "cmbMessageLed2 chkActiveLed2 edMessageLedDelay edMessageBeepDelay", ""},
    CatalogueRow{"tsPulsarM", "btnGetM8Mode", "btnSetM8Mode", 0x0295, {0x0295}, "cmbM8Mode", ""},
    CatalogueRow{"tsPulsarM", "btnGetM8", "btnSetM8", 0x0294, {0x0294},
                 "chkM8En1 edM8ID1 edM8Delay1 edM8Power1 chkM8En2 edM8ID2 edM8Delay2 edM8Power2 "
                 "chkM8En3 edM8ID3 edM8Delay3 edM8Power3 chkM8En4 edM8ID4 edM8Delay4 edM8Power4 "
                 "chkM8En5 edM8ID5 edM8Delay5 edM8Power5 chkM8En6 edM8ID6 edM8Delay6 edM8Power6 "
                 "chkM8En7 edM8ID7 edM8Delay7 edM8Power7 chkM8En8 edM8ID8 edM8Delay8 edM8Power8",
                 "edM8ID1 edM8ID2 edM8ID3 edM8ID4 edM8ID5 edM8ID6 edM8ID7 edM8ID8"},
    // Module port.
    CatalogueRow{"tsModuleComm", "btnGetBaud2", "btnSetBaud2", 0x0701, {0x0701},
                 "cmbBaud2 cmbParity2 cmbData2 cmbStop2", ""},
    CatalogueRow{"tsModuleComm", "btnGetCommDelay2", "btnSetCommDelay2", 0x0702, {0x0702},
                 "edCommTimeout2 edCommTxDelay2 edCommRxDelay2", ""},
    // WI-FI: the network and pass phrase are the site's; the addresses are the unit's.
    CatalogueRow{"tsWiFi", "btnGetWiFiMode", "btnSetWiFiMode", 0x0711, {0x0711, 0x0712},
                 "cmbWiFiNetwork cmbWiFiAuthMode edWiFiReboot edWiFiJoinSSID edWiFiPSKKey", ""},
    // TCP/IP: the address record, then one link record per kind (TCP server, TCP client,
    // UDP). The local port shows the server's, the remote port and address the client's,
    // and every link record carries them: a device whose kinds differ there gets them alike.
    CatalogueRow{"tsWiFi", "btnGetWiFiTCPIP", "btnSetWiFiTCPIP", 0x0713, {0x0713, 0x0714},
                 "edWiFiIP edWiFiNetMask edWiFiGateway rbWiFiTCPServer rbWiFiTCPClient rbWiFiUDP edWiFiLocalPort "
                 "edWiFiRemotePort edWiFiRemoteIP", "edWiFiIP"},
    CatalogueRow{"tsWiFi", "btnGetWiFiDataPacking", "btnSetWiFiDataPacking", 0x0703, {0x0703},
                 "edWiFiForceDelay chkWiFiChar1 edWiFiChar1 chkWiFiChar2 edWiFiChar2", ""},
    // Nova panel: its BT name and PIN belong to the unit.
    CatalogueRow{"tsNova", "btnGetNovaTouchSensor", "btnSetNovaTouchSensor", 0x0205, {0x0205},
                 "cmbNovaRFIDMode cmbNovaTouchKey cmbNovaIRSensor cmbNovaIRPower", ""},
    CatalogueRow{"tsNova", "btnGetNovaDIDO", "btnSetNovaDIDO", 0x0207, {0x0207},
                 "chkNovaControllerMode chkNovaRS485Master chkNovaPatrolMode chkNovaBCardMode "
                 "chkNovaOrbitDirectMode chkNovaWieIn cmbNovaRS485DO1 cmbNovaRS485DO2 cmbNovaRS485DO3 "
                 "cmbNovaRS485DO4 cmbNovaMessage cmbNovaWieDO1 cmbNovaWieDO2 edNovaDO1Time edNovaDO2Time "
                 "edNovaDO3Time edNovaDO4Time edNovaDO5Time edNovaDO6Time", ""},
    CatalogueRow{"tsNova", "btnGetNovaBtOrbit", "btnSetNovaBtOrbit", 0x0206, {0x0206},
                 "cmbNovaOrbit edNovaOrbitRSSI edNovaOrbitSame edNovaOrbitGain edNovaOrbitExID1 cmbNovaBtMode "
                 "edNovaBTSame cmbBt3040 edNovaOrbitExID2 edNovaBTPIN edNovaBTNAME",
                 "edNovaOrbitExID1 edNovaOrbitExID2 edNovaBTPIN edNovaBTNAME"},
    // Nova Controller.
    CatalogueRow{"tsControllerNova", "btnNovaDoorDataGet", "btnNovaDoorDataSet", 0x8031, {0x8031},
                 "cmbNovaLockDO cmbNovaButtonDI cmbNovaBlackDO cmbNovaBlackMSG cmbNovaDuressDO cmbNovaSensorDI "
                 "cmbNovaForceDO cmbNovaForceMSG cmbNovaTimeoutDO cmbNovaTimeoutMSG chkNovaButtonTimezone "
                 "chkNovaButtonLog chkNovaSensorLOG chkNovaForceEnable edNovaDuressPIN edNovaTimeoutTime", ""},
    // LYNX and LynxD: the PAN ID and key are the network's; the node's role is its own.
    CatalogueRow{"tsLynx", "btnLynxGetMode", "btnLynxSetMode", 0x6050, {0x6050}, "cmbLynxMode", "cmbLynxMode"},
    CatalogueRow{"tsLynx", "btnLynxGetPanId", "btnLynxSetPanId", 0x6051, {0x6051}, "edLynxPanId", ""},
    CatalogueRow{"tsLynx", "btnLynxGetChannel", "btnLynxSetChannel", 0x6054, {0x6054}, "cmbLynxChannel", ""},
    CatalogueRow{"tsLynx", "btnLynxGetKey", "btnLynxSetKey", 0x6052, {0x6052}, "edLynxKey", ""},
    CatalogueRow{"tsLynx", "btnLynxGetTran", "btnLynxSetTran", 0x6060, {0x6060}, "cmbLynxTran", ""},
    // BCC wins over CRC: a device with both checks gets BCC alone back.
    CatalogueRow{"tsLynx", "btnLynxGetIdMode", "btnLynxSetIdMode", 0x6061, {0x6061},
                 "cmbLynxIdMode cmbLynxConnectDev cmbLynxRxEncrypt chkLynxRxID chkLynxRxSN chkLynxRxPIN chkLynxRxBCC "
                 "chkLynxRxCRC", ""},
    CatalogueRow{"tsLynx", "btnLynxGetIdleTime", "btnLynxSetIdleTime", 0x6055, {0x6055}, "edLynxIdleTime", ""},
    CatalogueRow{"tsLynx", "btnLynxGetComIdleTime", "btnLynxSetcomIdleTime", 0x6056, {0x6056}, "edLynxComIdleTime", ""},
    CatalogueRow{"tsLynxD", "btnGetDeviceMode", "btnSetDeviceMode", 0x6050, {0x6050}, "cmbZigbeeDeviceMode",
                 "cmbZigbeeDeviceMode"},
    CatalogueRow{"tsLynxD", "btnGetPanId", "btnSetPanId", 0x6051, {0x6051}, "edZigbeePanID", ""},
    CatalogueRow{"tsLynxD", "btnGetChannel", "btnSetChannel", 0x6054, {0x6054}, "edZigbeeChannel", ""},
    CatalogueRow{"tsLynxD", "btnGetAesKey", "btnSetAesKey", 0x6052, {0x6052}, "edZigbeeAesKey", ""},
    // A type code the list does not have shows "LynxD" and goes back as its code, 6.
    CatalogueRow{"tsLynxD", "btnGetDeviceType", "btnSetDeviceType", 0x6062, {0x6062}, "cmbZigbeeDeviceType",
                 "cmbZigbeeDeviceType"},

    // DI/DO.
    CatalogueRow{"tsDIDO", "btnGetDIDONoNc", "btnSetDIDONoNc", 0x1002, {0x1002},
                 "cmbDIMode cmbDOMode chkDI1 chkDI2 chkDI3 chkDI4 chkDI5 chkDI6 chkDI7 chkDI8 chkDI9 chkDI10 chkDI11 "
                 "chkDI12 chkDI13 chkDI14 chkDI15 chkDI16 chkDON1 chkDON2 chkDON3 chkDON4 chkDON5 chkDON6 chkDON7 "
                 "chkDON8 chkDON9 chkDON10 chkDON11 chkDON12 chkDON13 chkDON14 chkDON15 chkDON16 chkLINK1 chkLINK2 "
                 "chkLINK3 chkLINK4 chkLINK5 chkLINK6 chkLINK7 chkLINK8 chkLINK9 chkLINK10 chkLINK11 chkLINK12 "
                 "chkLINK13 chkLINK14 chkLINK15 chkLINK16", ""},
    // DISPLAY: one parameter per pair (Get 00 n, Set 01 n 00 value); the volumes are two
    // parameters, asked one after the other. The titles are UTF-16 texts.
    CatalogueRow{"tsDisplay", "btnGetLanguage", "btnSetLanguage", 0x0502, {0x0502}, "cmbLanguage", ""},
    CatalogueRow{"tsDisplay", "btnGetEncode", "btnSetEncode", 0x0502, {0x0502}, "cmbEncode", ""},
    CatalogueRow{"tsDisplay", "btnGetHour", "btnSetHour", 0x0502, {0x0502}, "cmbHour", ""},
    CatalogueRow{"tsDisplay", "btnGetDateType", "btnSetDateType", 0x0502, {0x0502}, "cmbDateType", ""},
    CatalogueRow{"tsDisplay", "btnGetTitleMode", "btnSetTitleMode", 0x0502, {0x0502}, "cmbTitleMode", ""},
    CatalogueRow{"tsDisplay", "btnGetShowUid", "btnSetShowUid", 0x0502, {0x0502}, "cmbShowUid", ""},
    CatalogueRow{"tsDisplay", "btnGetShowStatus", "btnSetShowStatus", 0x0502, {0x0502}, "chkStatusShow chkShowOrbit", ""},
    CatalogueRow{"tsDisplay", "btnGetShowDelay", "btnShowDelay", 0x0502, {0x0502}, "edShowDelay", ""},
    CatalogueRow{"tsDisplay", "btnGetVolume", "btnSetVolume", 0x0502, {0x0502}, "cmbSound cmbAlarm", ""},
    // A title set while the title mode is "Auto" first sets the mode that shows it.
    CatalogueRow{"tsDisplay", "btnGetTitle", "btnSetTitle", 0x0511, {0x0511, 0x0502}, "edTitle", ""},
    CatalogueRow{"tsDisplay", "btnGetTitle2", "btnSetTitle2", 0x0511, {0x0511, 0x0502}, "edTitle2", ""},
    CatalogueRow{"tsDisplay", "btnGetTitle3", "btnSetTitle3", 0x0511, {0x0511}, "edTitle3", ""},
    // UHF. The ID block's mode list keeps what it shows (the answer's mode byte is not
    // shown), and Reverse and ID Check go out as one flag: Reverse wins.
    CatalogueRow{"tsUHF", "btnUHF_GetAutoBlock", "btnUHF_SetAutoBlock", 0x0221, {0x0221},
                 "sbUHF_AutoAddr pnUHF_AutoAddr sbUHF_AutoLength pnUHF_AutoLength sbUHF_AutoStart pnUHF_AutoStart "
                 "sbUHF_AutoByte pnUHF_AutoByte chkUHF_Reverse chkUHF_IdCheck cmbUHF_Message sbUHF_AutoSame "
                 "pnUHF_AutoSame", ""},
    CatalogueRow{"tsUHF", "btnGetPower", "btnSetPower", 0x0222, {0x0222}, "cmbPower", ""},
    CatalogueRow{"tsUHF", "btnGetFrequency", "btnSetFrequency", 0x0222, {0x0222}, "cmbFrequency", ""},
    // Fingerprint: a slot's card and template belong to the enrolled person; the facility
    // code is the site's.
    CatalogueRow{"tsFingerprint", "btnGetFingerID", "btnSetFingerID", 0x0601, {0x0601}, "edFingerUID chkFingerDuress",
                 "edFingerUID chkFingerDuress"},
    CatalogueRow{"tsFingerprint", "btnGetFingerFacility", "btnFingerFacility", 0x0602, {0x0602}, "edFingerFacility", ""},
    CatalogueRow{"tsFingerprint", "btnGetTemplate", "btnPutTemplate", 0x0611, {0x0611},
                 "edFingerUID chkFingerDuress moFingerTemp", "edFingerUID chkFingerDuress moFingerTemp"},
    // MIFARE: where in the card the reported number is found.
    CatalogueRow{"tsMifare", "btnGetM1IDSector", "btnM1IDSector", 0x0401, {0x0401},
                 "rbM1IDKeyA rbM1IDKeyB sbM1IDSector pnM1IDSector sbM1IDBlock pnM1IDBlock sbM1IDStart pnM1IDStart "
                 "sbM1IDByte pnM1IDByte sbM1IDReverse cmbM1IDKeyErr", ""},
    // WIEGAND mode.
    CatalogueRow{"tsWiegand", "btnWieGetMode", "btnWieMode", 0x0210, {0x0210},
                 "cmbWieIdMode cmbWieRS485Mode cmbWieRS485Bits cmbWie34 chkWieRUID", ""},
    // Orbit tag receiver: read with 0x6031, written one register at a time with 0x6030.
    CatalogueRow{"tsOrbit", "btnGuestMode_GET", "btnGuestMode_SET", 0x6031, {0x6030}, "cmbGuestSendmode", ""},
    CatalogueRow{"tsOrbit", "btnGuestRssi_GET", "btnGuestRssi_SET", 0x6031, {0x6030}, "sbGuestRssi pnGuestRssi", ""},
    CatalogueRow{"tsOrbit", "btnGuestVer_GET", "btnGuestVer_SET", 0x6031, {0x6030}, "cbGuestVer1 cbGuestVer2 cbGuestVer3",
                 ""},
    CatalogueRow{"tsOrbit", "btnGainLevel_GET", "butGainLevel_SET", 0x6031, {0x6030}, "sbGainLevel pnGainLevel", ""},
    // Controller: the controller's own record and mode, and the records of each door
    // (by the number typed beside the Get). Door names are the site's.
    CatalogueRow{"tsController", "btnGetControllerData", "btnSetControllerData", 0x8012, {0x8012},
                 "chkCtrlShowAscii edControllerWie1 edControllerWie2 edControllerWie3 edControllerWie4 edDiLog edDoLog",
                 ""},
    CatalogueRow{"tsController", "btnGetControllerMode", "btnSetControllerMode", 0x8011, {0x8011}, "cmbControllerMode",
                 ""},
    CatalogueRow{"tsController", "btnGetDoorData", "btnSetDoorData", 0x8031, {0x8031},
                 "edDoorLockDO edDoorLockTime edDoorButtonDI chkDoorButtonLog edDoorSensorDI chkDoorSensorLog "
                 "chkDoorDataDisable edDoorDataName", ""},
    // The current number has a Set of its own (btnSetDoorCurrentNumber, the same command).
    CatalogueRow{"tsController", "btnGetDoorAccessNumber", "btnSetDoorAccessNumber", 0x8039, {0x8039},
                 "edDoorAccessNumber edDoorCurrentNumber", ""},
    CatalogueRow{"tsController", "btnGetDoorTimezoneNo", "btnSetDoorTimezoneNo", 0x8037, {0x8037},
                 "edDoorTimezoneMode edDoorWeek edDoorTimezoneT1 edDoorTimezoneT2", ""},
    CatalogueRow{"tsController", "btnGetApbReset", "btnSetApbReset", 0x8034, {0x8034},
                 "chkApbEnable chkApbTSC1 edApbTS1 chkApbTSC2 edApbTS2 chkApbTSC3 edApbTS3 chkApbTSC4 edApbTS4 "
                 "chkApbTSC5 edApbTS5 chkApbTSC6 edApbTS6 chkApbTSC7 edApbTS7 chkApbTSC8 edApbTS8", ""},

    // Reads without a Set.
    // The link PIN: Set PIN sends the serial number and a seed, not the PIN it reads.
    CatalogueRow{"tsSecurity", "btnGetPIN", nullptr, 0x003F, {}, "edGetPIN", "edGetPIN"},
    // The device ID: Set ID sends the serial number with the typed ID. The answer's serial
    // number and ID refresh the identity panel, which identification fills.
    CatalogueRow{"tsCommon", "btnGetID", nullptr, 0x0002, {}, "pnSpecial", "pnSpecial"},
    CatalogueRow{"tsLog", "btnControllerGetLogIndex", nullptr, 0x8061, {},
                 "pnLogType pnLogRet pnLogIndex pnLogTotal pnLogDoor pnLogDI pnLogDO pnLogFormat pnLogDateTime "
                 "pnLogUID pnLogID pnLogCH pnLogStatus", ""},
    CatalogueRow{"tsCommon", "btnMemory", nullptr, 0x001F, {}, "pnFRAM pnFLASH", ""},
    // The radio's state and addresses; its outputs as they stand.
    CatalogueRow{"tsLynx", "btnLynxGetDeviceInfo", nullptr, 0x6053, {},
                 "rbtnDeviceState00 rbtnDeviceState01 rbtnDeviceState02 rbtnDeviceState03 rbtnDeviceState04 "
                 "rbtnDeviceState05 rbtnDeviceState06 rbtnDeviceState07 rbtnDeviceState08 rbtnDeviceState09 "
                 "rbtnDeviceState10 edtDeviceinfo01 edtDeviceinfo02 edtDeviceinfo03 edtDeviceinfo04 edtDeviceinfo05 "
                 "edtDeviceinfo06 edtDeviceinfo07", "edtDeviceinfo01 edtDeviceinfo02 edtDeviceinfo03 edtDeviceinfo04"},
    CatalogueRow{"tsLynx", "btnLynxGetDo", nullptr, 0x6012, {}, "chkLynxDo1 chkLynxDo2", ""},
    CatalogueRow{"tsClock", "btnGetClock", nullptr, 0x0501, {}, "edGetClock", ""},
    // The card number typed is the request's own key: a failed read leaves it as typed.
    CatalogueRow{"tsCard", "btnCardGet", nullptr, 0x8052, {},
                 "edCardAddUID edCardAddPIN edCardAddStart edCardAddEnd chkCardAddDis chkCardAddUser "
                 "chkCardAddAdmin chkCardAddBlack edCardAccess edCardWeekH edCardTS1 edCardTE1 edCardTS2 "
                 "edCardTE2 edCardTS3 edCardTE3 edCardAddText edCardMsg",
                 "edCardAddUID edCardAddPIN edCardAddText"},
    CatalogueRow{"tsCommand", "btnCommand", nullptr, 0, {}, "edRecvData", ""},
};
// clang-format on

}  // namespace

std::span<const CatalogueRow> RecordCatalogue()
{
    return kRows;
}

const CatalogueRow *FindCatalogueRow(std::string_view page, std::string_view get)
{
    const auto it = std::find_if(kRows.begin(), kRows.end(),
                                 [&](const CatalogueRow &r) { return page == r.page && get == r.get; });
    return it == kRows.end() ? nullptr : &*it;
}

bool CatalogueHasSet(uint16_t command)
{
    return std::any_of(kRows.begin(), kRows.end(),
                       [command](const CatalogueRow &r) {
                           return r.set && std::find(r.setCommands.begin(), r.setCommands.end(), command) !=
                                               r.setCommands.end();
                       });
}
