/*
 * Turns status codes into table positions, positions into texts, and parity letters into the codes
 * portOpen takes. A caller first passes its status through serialStatusIndex and then hands the
 * index to the text and advice functions. Each lookup falls back to entry 0, so SERIAL_OK must
 * stay first in the table.
 */
#include "platform/serial/serial_status.h"

#include <array>
#include <cctype>

namespace zt {
namespace {

struct StatusText {
    int status;
    const char* text;
    // The default gives entries without advice an empty text instead of a null pointer.
    const char* advice = "";
};

// In index order: the position in this table is the text index.
constexpr std::array<StatusText, 12> STATUS_TEXTS = {{
    {SERIAL_OK, "Successful completion."},
    {SERIAL_NOT_SET_UP, "Port not set up."},
    {SERIAL_NO_MEMORY, "No memory."},
    {SERIAL_INVALID_PORT, "Invalid port."},
    {SERIAL_PORT_IN_USE, "Port already in use."},
    {SERIAL_NO_8250, "No 8250 for this port."},
    {SERIAL_INVALID_BUFFER_SIZE, "Invalid buffer size."},
    {SERIAL_PORT_CONFLICT, "Port conflict."},
    {SERIAL_BUFFER_EMPTY, "Buffer went empty on read."},
    {SERIAL_BUFFER_FULL, "Buffer filled upon xmit."},
    {SERIAL_INVALID_PARM, "Invalid parm in call."},
    // Serial devices belong to the dialout group, which a new user is not in.
    {SERIAL_PERMISSION_DENIED, "Permission denied.",
     "\nOn Debian, add yourself to the dialout group:\nsudo adduser $USER dialout\n"
     "then log out and in again."},
}};

} // namespace

int serialStatusIndex(int status) {
    // Starts at 1 because 0 is also the answer for no match: SERIAL_PORT_IN_USE gives 4, an
    // unknown code gives 0.
    for (int i = 1; i < static_cast<int>(STATUS_TEXTS.size()); ++i) {
        if (STATUS_TEXTS[i].status == status)
            return i;
    }
    return 0;
}

const char* serialStatusText(int index) {
    if (index < 0 || index >= static_cast<int>(STATUS_TEXTS.size()))
        index = 0;
    return STATUS_TEXTS[index].text;
}

const char* serialStatusAdvice(int index) {
    if (index < 0 || index >= static_cast<int>(STATUS_TEXTS.size()))
        index = 0;
    return STATUS_TEXTS[index].advice;
}

int parityCode(int parityLetter) {
    // The mask keeps a negative char value within the range toupper accepts.
    switch (std::toupper(parityLetter & 0xFF)) {
    case 'E':
        return 2;
    case 'O':
        return 1;
    default:
        return 0;
    }
}

} // namespace zt
