#!/usr/bin/env python3
"""The NMEA flood of bench/zt_flood_bench.sh.

  nmea_flood.py write COUNT FILE
      COUNT sentences of a receiver giving ten fixes a second (RMC, GGA, GSA, three GSV, VTG
      and ZDA each), and after them the RMC of one fix more, whose time ends the last fix at
      once rather than after the half second of quiet line.
  nmea_flood.py flood ZT FILE FOLDER
      Starts the monitor ZT headless in FOLDER with Receiver=NMEA on a pseudo-terminal, chooses
      Go, writes FILE onto the line as fast as the monitor reads it, and prints the seconds from
      the first byte written to the last record of the flood logged (the lone RMC's record,
      logged after the line has been quiet for half a second, does not count).
"""
import os
import subprocess
import sys
import threading
import time
import tty


def checksummed(body):
    total = 0
    for c in body.encode():
        total ^= c
    return "$%s*%02X\r\n" % (body, total)


def fix_sentences(fix):
    tenths = 6 * 36000 + fix  # from 06:00:00.0 on, ten fixes a second
    seconds, tenth = divmod(tenths, 10)
    hour, rest = divmod(seconds, 3600)
    minute, second = divmod(rest, 60)
    utc = "%02d%02d%02d.%d" % (hour % 24, minute, second, tenth)
    lat_min = 28.6 + 0.001 * ((fix * 7) % 100)
    lon_min = 0.09 + 0.001 * ((fix * 13) % 100)
    lat, lon = "51%07.4f" % lat_min, "000%07.4f" % lon_min
    alt = 45 + (fix % 30) / 10
    yield "GPRMC,%s,A,%s,N,%s,W,0.5,%d.0,040127,,,A" % (utc, lat, lon, fix % 360)
    yield "GPGGA,%s,%s,N,%s,W,1,08,0.9,%.1f,M,47.0,M,," % (utc, lat, lon, alt)
    yield "GPGSA,A,3,02,05,07,09,13,15,20,30,,,,,1.6,0.9,1.3"
    for part in range(3):
        sats = "".join(",%02d,%02d,%03d,%02d" % (2 + part * 4 + k, 20 + k * 10, 40 * k,
                                                30 + (fix + k) % 15) for k in range(4))
        yield "GPGSV,3,%d,12%s" % (part + 1, sats)
    yield "GPVTG,%d.0,T,,M,0.5,N,0.9,K,A" % (fix % 360)
    yield "GPZDA,%s,04,01,2027,00,00" % utc


def write(count, path):
    written = 0
    fix = 0
    with open(path, "w", newline="") as out:
        while written < count:
            for body in fix_sentences(fix):
                if written == count:
                    break
                out.write(checksummed(body))
                written += 1
            fix += 1
        out.write(checksummed(next(fix_sentences(fix))))


def flood(zt, path, folder):
    master, slave = os.openpty()
    tty.setraw(slave)  # nothing echoed before the monitor sets the line up
    device = os.ttyname(slave)
    with open(os.path.join(folder, "ZT.INI"), "w") as ini:
        ini.write("CommPort=COM1,115200,N,8,1\nReceiver=NMEA\n")
    with open(os.path.join(folder, "run.scr"), "w") as script:
        script.write("menu Control/Go\nwait 3600000\nmenu File/Quit\n")
    log = os.path.join(folder, "ZT.LOG")
    monitor = subprocess.Popen(
        [zt, "--display=headless", "--script=run.scr", "--trace=trace.txt"], cwd=folder,
        env=dict(os.environ, ZT_COM1=device), stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL)
    while not os.path.exists(log):
        time.sleep(0.01)
    time.sleep(0.5)  # the port set up after the log is created
    changes = []  # (seconds, size) whenever the log grew
    done = threading.Event()

    def watch():
        size = -1
        while not done.is_set():
            now = os.stat(log).st_size
            if now != size:
                size = now
                changes.append((time.monotonic(), size))
            time.sleep(0.0005)

    watcher = threading.Thread(target=watch)
    watcher.start()
    with open(path, "rb") as sentences:
        data = sentences.read()
    start = time.monotonic()
    view = memoryview(data)
    while view:
        view = view[os.write(master, view[:65536]):]
    # The last change is the lone RMC's record, half a second after the line went quiet.
    while not changes or time.monotonic() - changes[-1][0] < 2.0:
        time.sleep(0.1)
    done.set()
    watcher.join()
    monitor.terminate()
    monitor.wait()
    os.close(master)
    os.close(slave)
    gaps = [i for i in range(1, len(changes)) if changes[i][0] - changes[i - 1][0] > 0.3]
    last = changes[gaps[-1] - 1] if gaps else changes[-1]
    print("%.3f" % (last[0] - start))


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "write":
        write(int(sys.argv[2]), sys.argv[3])
    elif len(sys.argv) == 5 and sys.argv[1] == "flood":
        flood(sys.argv[2], sys.argv[3], sys.argv[4])
    else:
        sys.exit(__doc__)
