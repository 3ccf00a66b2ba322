#pragma once

#include "common/receiver_choice.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zt {

// Receiver initialisation choices (bits of InitSettings::initFlags).
constexpr std::uint8_t INIT_WITH_ALM = 0x01;
constexpr std::uint8_t INIT_WITH_POS = 0x02;
constexpr std::uint8_t INIT_WITH_TIME = 0x04;
constexpr std::uint8_t INIT_TIME_FROM_PC = 0x08;
constexpr std::uint8_t INIT_COLD = 0x10;
constexpr std::uint8_t INIT_RESET = 0x20;

// The date and time entered in the Initialization dialog, or taken from the PC's clock.
struct InitDateTime {
    std::int16_t second = 0;
    std::int16_t minute = 0;
    std::int16_t hour = 0;
    std::int16_t day = 0;   // of the month, 1-31
    std::int16_t month = 0; // 0-11
    std::int16_t year = 0;  // years since 1900
    // Written only by the fill from the PC's clock.
    std::int16_t weekday = 0;
    std::int16_t yearDay = 0;
    std::int16_t daylight = 0;

    bool operator==(const InitDateTime&) const = default;
};

// The truth (reference) position and the receiver initialisation choices.
struct InitSettings {
    double trueLat = 0.0; // degrees, south negative
    double trueLon = 0.0; // degrees, west negative
    double trueAlt = 0.0; // metres
    InitDateTime initTime;
    double utcOffset = 0.0; // hours between UTC and local time
    std::uint8_t initFlags = 0;

    bool operator==(const InitSettings&) const = default;
};

// Whether a truth position was given: the record starts at 0 degrees north and east, which
// counts as none (a point in the Gulf of Guinea nobody surveys from).
inline bool truthGiven(const InitSettings& init) {
    return init.trueLat != 0.0 || init.trueLon != 0.0;
}

// Longest texts the records hold.
constexpr std::size_t PORT_NAME_MAX = 7; // CommPort's first field, when it is a word
// A device path CommPort names: far more than any device's, and short enough for the line Save
// writes to read back.
constexpr std::size_t DEVICE_PATH_MAX = 1024;
constexpr std::size_t LOG_PATH_MAX = 62;     // the log file name or path
constexpr std::size_t ALMANAC_NAME_MAX = 63; // AlmFile

// The receiver port and the log file, as configured. The link's run-time state (the open port,
// the log, the byte count) is the link's own: a copy of these settings carries no live handle.
struct PortSettings {
    // COM1..COM4 or NO, at most PORT_NAME_MAX characters, or a device path as it was read
    std::string portName = "COM1";
    std::string logPath = "ZT.LOG"; // at most LOG_PATH_MAX characters
    std::uint16_t rxBufferSize = 7530;
    std::uint16_t txBufferSize = 680;
    std::int32_t baud = 9600;
    std::int16_t portIndex = 0; // 0..3 for COM1..COM4
    // The device the port opens when it is named by its path (/dev/ttyACM0); empty when a COM
    // name stands for it. The port index is then only the driver's slot for it.
    std::string devicePath;
    char parity = 'N'; // 'N' at start; 'n', 'e' or 'o' once CommPort was read
    std::int16_t stopBits = 1;
    std::int16_t dataBits = 8;
    bool portEnabled = false; // CommPort named COM1..COM4 or a device path

    bool operator==(const PortSettings&) const = default;
};

// The navigation interval value that means "never log".
constexpr std::uint32_t NAV_INTERVAL_NEVER = 0xFFFFFFFF;

// The one owner of the settings the configuration file fills (the plot settings apart): the
// truth and initialisation record, the port record, the logging interval and the almanac file
// name. Other parts take whole copies of the port record.
class ConfigSettings {
  public:
    PortSettings getPortSettings() const { return port_; }
    void setPortSettings(const PortSettings& port) { port_ = port; }

    // The record itself: the dialogs edit it in place.
    InitSettings* getInitSettings() { return &init_; }
    const InitSettings& initSettings() const { return init_; }

    // Every n-th position, time or channel packet is logged; 0 is stored as never.
    void setNavInterval(std::uint32_t interval) {
        navInterval_ = interval == 0 ? NAV_INTERVAL_NEVER : interval;
    }
    std::uint32_t getNavInterval() const { return navInterval_; }

    const std::string& almanacFileName() const { return almanacFileName_; }
    void setAlmanacFileName(const std::string& name) { almanacFileName_ = name; }

    // The receiver ZT.INI names (not ZT_RECEIVER's override, which Save must not write).
    const ReceiverChoice& receiver() const { return receiver_; }
    void setReceiver(const ReceiverChoice& receiver) { receiver_ = receiver; }
    // ZT_RECEIVER's choice for this run, which the link takes over ZT.INI's.
    void setReceiverOverride(const std::optional<ReceiverChoice>& receiver) {
        receiverOverride_ = receiver;
    }
    const ReceiverChoice& linkReceiver() const {
        return receiverOverride_ ? *receiverOverride_ : receiver_;
    }
    // Whether a live receiver is configured: a serial port named, or gpsd, which is reached
    // over the network whatever the serial port settings say.
    bool liveReceiverConfigured() const {
        return port_.portEnabled || linkReceiver().kind == ReceiverKind::gpsd;
    }

  private:
    InitSettings init_;
    PortSettings port_;
    ReceiverChoice receiver_;
    std::optional<ReceiverChoice> receiverOverride_;
    std::uint32_t navInterval_ = 1;
    std::string almanacFileName_;
};

} // namespace zt
