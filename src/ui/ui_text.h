// The tool's visible texts in three languages, and their application to the
// window's captions.
//
// Every text is one item of a fixed table addressed by TextId; an item holds
// the English, Simplified Chinese and Traditional Chinese version as UTF-8.
// Messages are looked up when they are shown (Text); captions are written to
// the window's controls by ApplyCaptions whenever the window is shown or the
// language changes.
#pragma once

#include <cstdint>
#include <span>

#include <QString>

class QWidget;

// Ids packed by group.
// clang-format off
enum class TextId : uint16_t {
    // Result line, link and exchange messages, About box
    CommandOk, CommandError, Message, About, AboutText, OpenPortOk, OpenPortError, PortOpen,
    PortClose, ConnectIp, CommunicationTimeout, CrcError, EncryptCheckError, Direct,
    // What the exchange appends to the response trace (English in every language)
    StatusCrcTcp, StatusCrcSerial, StatusNotSupported, StatusCommand, StatusData, StatusPin,
    StatusEncrypt, FrameLengthError, RequestTooLong, WeakProtection, UnexpectedInput,
    // The device's status code after "Command error!" on the result line
    ResultCrc, ResultNotSupported, ResultCommand, ResultData, ResultPin, ResultEncrypt,
    // Window titles (one per edition)
    TitleCommandTools, TitleFactoryTools, TitleTools, TitleNetModuleTools,
    TitleNetModuleFactoryTools, TitleLynxTools, TitleLynxFactoryTools,
    // Main menu; LanguageEnglish holds the three language names, one per column
    LanguageEnglish, MenuLanguage, MenuFile, MenuExit, MenuAbout,
    // Factory programming messages
    PleaseInputSn, PleaseInputDeviceName, SetSnOk, SetSnError, SetVersionOk,
    SetVersionError, CheckSnOk, CheckSnError, SetInitialOk, SetInitialError, DoOnOffTest,
    SetFactoryOk,
    // Page messages and the exciter mode list
    NoLog, NoCard, Ok, Error, Synchronous,
    // A refused input: the reason after the field's caption ('%1' what was typed, %2 and
    // %3 the field's limits, in the order of FieldRule), the caption's separator, and an
    // answer byte outside its list ('%1' the field, %2 the byte)
    RefusalNumber, RefusalRange, RefusalHexRange, RefusalTooLong, RefusalTooShort,
    RefusalPairs, RefusalPairsRunOn, RefusalAddress, RefusalTime, RefusalItem,
    RefusalHalfCharacter, RefusalTooManyBytes, RefusalHexDigits, RefusalOddDigits, RefusalUid,
    RefusalPin, RefusalDate,
    RefusalCaption, AnswerNotInList,
    // Captions, named after their English text. "Name" and "Number" have two items
    // each: Name / PersonName (a card holder), NumberCount (a count) / NumberDigit.
    Net, Port, Connect, NetSearch, WebConfig, Com, Speed, Open, Response, Request, Close,
    Stop, Pin, Sn, Default, CheckSn, CheckCard, Common, Model, Name, PersonName,
    FirmwareVersion, GetSn, SetId, GetId, GetVersion, WarmStart, Initial, Special,
    NetInitial, NetSetting, NetClear, Factory, SetSn, SetVersion, SetPin, ControllerInitial,
    AutoInc, AutoFactory, Clock, Comm, SetBaudrate, Get, SetCommDelay, Timeout, TxDelay,
    RxDelay, AutoMode, EngineerMode, ScanDevice, Mode, Delay, Encrypt, Heartbeat,
    StopEngineerMode, Sec, Mask, Device, Reader, SetInterface, Interface, SetCardMode,
    CardType, SameCardDelay, GreenMode, Reset, SetMessageMode, CardLed, CardBeep, CardTest,
    AutoRead, TestMessage, Active, SetIdSectorBlockByte, SetIdSector, IdReverse, ErrMsg,
    WriteKeyToEeprom, WriteToEeprom, BlockReadWriteTest, ReadBlockData, ReadBlock,
    WriteBlockData, WriteBlock, Keypad, SetKeypad, PinNumber, KeyMode, StatusNumber,
    StatusDelay, TouchLevel, BackLightDelay, NumberCount, NumberDigit, SetPinError,
    PinErrorAlarm, NovaVega, TouchIrSensor, TouchKey, IrSensor, IrPower, SetTouchIrSensor,
    OrbitTagBt, OrbitTag, BtMode, BtPin, SetOrbitTagBt, DiDoMode, Rs485Mode, WiegandMode,
    SetDiDoMode, Controller, ControllerMode, PatrolMode, BCardFreeMode, Rs485MasterMode,
    WiegandReaderMode, OrbitDirectMode, Display, DisplaySetting, Sound, Alarm, SetLanguage,
    SetEncode, SetHourMode, SetVolume, TitleAndMessage, TitleMode, SetTitle, DateType,
    ShowStatus, ShowUid, Title, Status, Action, RealTitle, SetTitleMessage,
    ClearTitleMessage, ShowMessage, ShowDelay, Holder, ClockMaster, SetClock, Master,
    SetMasterPin, MasterPin, GetMasterPin, SetMasterCard, MasterCard, GetMasterCard,
    FingerprintPage, FacilityCode, SetFingerprintFacility, Fingerprint, FingerNo,
    FingerprintComm, AddFingerprint, DelFingerprint, DelFingerprintAll, GetFingerUid,
    SetFingerUid, ReadTemplate, WriteTemplate, DuressFingerprint, DiDo, DiNoNc,
    SetDiDoNoNcMode, DiMode, DoMode, DiDoTest, SetDo, AutoTest, Wiegand, SetRs485Id,
    SetMode, Wie34Mode, Gen1IdMode, SetChannelId, Repeater, GetStatus, SendDataTest,
    SendData, Data, Printer, PrintTest, PrintData, PrintCode, Code, ModuleComm, CommPort2,
    WiFi, SetWiFiMode, TcpUdpMode, SetTcpUdpMode, IdleReboot, DataPacking, ForceTxTimeout,
    Delimiter, SetDataPacking, WiFiFactory, WiFiScan, WiFiDebug, DirectMode, DebugMode,
    Reconnect, SetWiFiDebug, ExciterPulsarS1, SetExciterMode, Loop, Power, Exciter4Mode,
    Exciter2Mode, SetExciter1, SetExciter2, SetExciter3, SetExciter4, SetExciterSync,
    AreaId, SetAreaId, ExciterPulsarM, SetChannelParameter, Enabled, ChannelParameter,
    ExciterNote, Security, GetPin, SetEncryptType, SetSes, DefaultSes, SetAes, DefaultAes,
    Key, PublicKey, Command, CommandTest, CommandCode, Set, Channel, PanId, LedShow,
    SendAllDevice, SendOneDevice, Twinkling, TagSendMode, RssiFilter, GainLevel,
    VersionFilter, Card, Start, End, Log, DateTime, GetDateTime, SetDateTime, GetLog,
    GetLogByIndex, DeleteAllLog, ControllerPage, Remote, Door, Time, RemoteDoor, RemoteDo,
    AutoAddCard, StopAddCard, SetEngineerMode, ModulePnp, Set4R19200, Set4R115200,
    ClearDoorData, ClearDoorPin, ClearTimeZone, ClearHoliday, ClearTimeGroup, ClearModule,
    ClearCardGroup, ClearBlacklist, ClearFlowData, ClearFlowMemory, ClearElevatorData,
    Parameter,
    // Held in the table without a current user
    MenuSetup, ConnectDeviceError, ConnectDeviceOk, Type, ListenPort, Do, Di,
    FingerprintParameter, ErrorMessage, SetErrorMessage, SensorType, SetSensorType,
    SetRs485Bits, Rs485Port, Send, Exciter, CardAdd, CardGet, Group, Patrol, ClearAllCard,
    SetWiegandId,
    // CONTROLLER and Nova Controller pages
    NoDeviceCommand,
    // Around the pages: the View and File menu entries of the trace, the link state
    // beside the link strip, the trace file's failure
    MenuView, MenuTrace, MenuTraceHistory, MenuSaveTrace, MenuTraceToFile, LinkStateClosed,
    LinkStateSerial, LinkStateTcp, LinkStateLost, TraceFileError,
    // A lost link opened again
    MenuReconnect, LinkBack, AnotherDevice, ReconnectNoIdentity,
    // A language switch closed the link
    LanguageClosedLink,
    // Device texts refused: a character the language's set lacks, more bytes than the field
    TextCharacterNotInSet, TextTooLongForField,
    // A loop started while another runs
    LoopAlreadyRunning,

    Count
};
// clang-format on

// One item: the same text in English, Simplified and Traditional Chinese.
struct UiText {
    const char *en;
    const char *sc;
    const char *tc;
};

// The item itself; id must be below TextId::Count.
const UiText &TextItem(TextId id);

// Column languageIndex of the item: 0 English, 1 Simplified Chinese,
// 2 Traditional Chinese; any other index gives English.
QString Text(TextId id, int languageIndex);

// Ends the window title after a blank; never translated.
constexpr const char *kVersionLabel = "D0816";

// One caption of the window: the control (by objectName) gets the item's text
// with the suffix appended ("", ":", " #1", ...).
struct CaptionRow {
    const char *control;
    TextId item;
    const char *suffix;
};

// Every translated caption of the window, page by page.
std::span<const CaptionRow> CaptionList();

// Writes the captions of CaptionList in the given language to the controls
// found under root by objectName: buttons, check boxes and labels get their
// text, group boxes their title, edit boxes their text, tab pages the text of
// their tab. Controls that do not exist are skipped. Also writes the main menu
// (mnuFile, mnuExit, mnuAbout, mnuLanguage and the three language entries,
// which always show their own language's name) and refills the exciter mode
// list cmbM8Mode, selecting its first item. Last, the controls the list does not name
// get their captions from the project's own table (ui_text_project.h).
void ApplyCaptions(QWidget *root, int languageIndex);
