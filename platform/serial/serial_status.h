#pragma once

// The serial port driver's status codes and the program's texts for them.

namespace zt {

// Driver statuses: 0 is success, every failure is negative.
enum SerialStatus : int {
    SERIAL_OK = 0,
    SERIAL_INVALID_PORT = -2,
    SERIAL_PORT_IN_USE = -3,
    SERIAL_INVALID_BUFFER_SIZE = -4,
    SERIAL_NO_MEMORY = -5,
    SERIAL_NOT_SET_UP = -6,
    SERIAL_INVALID_PARM = -7,
    SERIAL_BUFFER_EMPTY = -8,
    SERIAL_BUFFER_FULL = -9,
    SERIAL_NO_8250 = -14,
    SERIAL_PORT_CONFLICT = -20,
    SERIAL_PERMISSION_DENIED = -21, // the user may not open the device
};

// Index of a status's text, 0..11; codes without a text of their own map to 0 (success).
int serialStatusIndex(int status);

// The text of an index from serialStatusIndex ("Successful completion." for anything else).
const char* serialStatusText(int index);

// What the user can do about the fault of an index, as further lines to show below its text
// (each starting with a newline); empty when there is nothing to add.
const char* serialStatusAdvice(int index);

// The driver's parity code for a parity letter: 2 even, 1 odd, 0 none (either letter case).
int parityCode(int parityLetter);

} // namespace zt
