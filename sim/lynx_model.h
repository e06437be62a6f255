#pragma once
// A Lynx radio transceiver (and a LynxD node, which answers the same network codes)
// from the device's side: its network settings answered by the Get/Set rule and
// checked as the radio would (channels 11-26, one frame check, known flags only), its
// state and addresses in the 8- or 32-byte device information, two outputs and four
// inputs that travel as the characters "0"/"1", and the radio link to the remote
// nodes: data sent framed (0x60F3, the 8NUM board commands) or, on the transceiver,
// written unframed in transparent mode (the "All" buttons). A remote node echoes what
// it receives unless a test sets its reply; the LED boards on the far side keep what
// they were last sent. Requests are read by their byte offsets; none of the tool's
// record builders is used.
#include <QByteArray>
#include <QList>
#include <QObject>

#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "raw_input.h"
#include "sim_types.h"

class SimDevice;

class LynxModel : public QObject {
    Q_OBJECT
public:
    static constexpr uint16_t kOutputs = 0x6012;
    static constexpr uint16_t kInputs = 0x6013;
    static constexpr uint16_t kRole = 0x6050;
    static constexpr uint16_t kPanId = 0x6051;
    static constexpr uint16_t kKey = 0x6052;
    static constexpr uint16_t kInfo = 0x6053;
    static constexpr uint16_t kChannel = 0x6054;
    static constexpr uint16_t kRfIdle = 0x6055;
    static constexpr uint16_t kComIdle = 0x6056;
    static constexpr uint16_t kTransMode = 0x6060;
    static constexpr uint16_t kIdMode = 0x6061;
    static constexpr uint16_t kDeviceType = 0x6062;
    static constexpr uint16_t kNumberShow = 0x606A;
    static constexpr uint16_t kNumberTwinkle = 0x606B;
    static constexpr uint16_t kRadioSend = 0x60F3;

    // The transceiver's model code: only it forwards unframed bytes to the radio.
    static constexpr uint16_t kTransceiverModel = 0x8461;
    static constexpr uint8_t kCommandMode = 1;  // transmission mode that forwards nothing raw

    explicit LynxModel(QObject *parent = nullptr);

    // The radio state of a device: made on first use, owned by the device, answering
    // the commands above and (while the device is a transceiver) its unframed bytes from
    // then on. Tests preset and inspect it here.
    static LynxModel &attach(SimDevice &device);

    std::optional<SimAnswer> handle(const SimRequest &request);
    std::optional<SimRawAnswer> handlePacket(const QByteArray &bytes);

    // ---- Settings, as the radio keeps them ------------------------------------------
    // The 8-byte record of role, PAN ID, channel, idle times, transmission mode, ID
    // mode and device type; the 16-byte key.
    QByteArray record(uint16_t command) const;
    void setRecord(uint16_t command, const QByteArray &r) { records_[command] = r; }
    uint8_t role() const { return uint8_t(record(kRole).at(0)); }
    uint16_t panId() const;
    uint8_t channel() const { return uint8_t(record(kChannel).at(0)); }
    uint8_t transMode() const { return uint8_t(record(kTransMode).at(0)); }
    QByteArray key() const { return record(kKey); }

    // ---- Network state (device information) -------------------------------------------
    // State 0-10; until set it follows the role (9 coordinator, 7 router).
    void setState(uint8_t state) { state_ = state; }
    uint8_t state() const;
    void setRssi(int8_t rssi) { rssi_ = rssi; }
    // 32 bytes until set; older firmware answers 8. Any other length makes a faulty
    // radio whose answer the tool must refuse.
    void setInfoLength(int length) { infoLength_ = length; }
    QByteArray infoAnswer() const;

    // ---- Outputs and inputs -----------------------------------------------------------
    std::array<bool, 2> outputs() const { return outputs_; }
    void setInputs(const std::array<bool, 4> &inputs) { inputs_ = inputs; }

    // ---- Radio link ---------------------------------------------------------------------
    struct RadioPacket {
        bool raw = false;      // written unframed, not inside a command
        uint16_t command = 0;  // the command that carried it (0 for raw)
        QByteArray bytes;
    };
    // Everything sent over the radio, oldest first.
    const QList<RadioPacket> &radioPackets() const { return packets_; }
    void clearRadioPackets() { packets_.clear(); }
    // What the remote node answers: nothing set, it echoes each packet; an empty reply
    // is a silent node.
    void setRemoteReply(std::optional<QByteArray> reply) { remoteReply_ = std::move(reply); }

    // The LED boards behind the radio. The Vela board keeps the text of the last message
    // whose length byte and framing were sound and whether the show packet followed it;
    // the 8NUM board its eight characters and whether they twinkle.
    QByteArray velaText() const { return velaText_; }
    bool velaShown() const { return velaShown_; }
    QByteArray number() const { return number_; }
    bool twinkling() const { return twinkling_; }

private:
    std::optional<SimAnswer> setting(uint16_t command, const QByteArray &d);
    bool settingValid(uint16_t command, const QByteArray &d) const;
    QByteArray remoteAnswer(const QByteArray &packet) const;
    void toBoards(const QByteArray &data, bool framed);

    std::map<uint16_t, QByteArray> records_;
    std::optional<uint8_t> state_;
    int8_t rssi_ = -52;
    int infoLength_ = 32;
    std::array<bool, 2> outputs_{};
    std::array<bool, 4> inputs_{true, false, false, true};
    QList<RadioPacket> packets_;
    std::optional<QByteArray> remoteReply_;
    QByteArray velaText_;
    bool velaShown_ = false;
    QByteArray number_;
    bool twinkling_ = false;
};
