# Sourced by the benchmark scripts that start a gpsd through gpsfake. gpsd_port prints the port
# it is to listen on: ZT_BENCH_GPSD_PORT, or one free now by the kernel's choice for a socket
# bound to port 0, so that two runs side by side never take the same.
gpsd_port() {
    if [ -n "${ZT_BENCH_GPSD_PORT:-}" ]; then
        echo "$ZT_BENCH_GPSD_PORT"
        return
    fi
    python3 -c 'import socket
s = socket.socket()
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])'
}

# gpsfake's gpsd takes its device through a socket named after gpsfake's process id
# (/tmp/gpsfake-PID.sock), which stays behind when gpsfake ends; a gpsd whose socket's name is
# taken still listens on its port but never gets its device. start_gpsfake, started in the
# background (&), runs gpsfake with the arguments given from a shell that removes a socket
# left under its own id and then becomes gpsfake, so that $! is gpsfake's process id.
start_gpsfake() {
    exec sh -c 'rm -f "/tmp/gpsfake-$$.sock" && exec gpsfake "$@"' gpsfake "$@"
}
