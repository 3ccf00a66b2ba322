# Prints a long NMEA 0183 capture for the large-capture benchmark: SENTENCES sentences, a GGA
# and an RMC each second of a 1 Hz receiver wandering round a point, the date going on over
# midnight. Written fast (one string a second), so that a gigabyte takes seconds.
#
#   python3 bench/big_capture.py SENTENCES >FILE
import math
import sys


def sentence(body):
    total = 0
    for c in body.encode():
        total ^= c
    return "$%s*%02X\r\n" % (body, total)


out = sys.stdout
for i in range(int(sys.argv[1]) // 2):
    day, second = divmod(i, 86400)
    t = "%02d%02d%02d.00" % (second // 3600, second // 60 % 60, second % 60)
    date = "%02d0126" % (1 + day % 28)
    lat = 51.4779 + 0.0001 * math.sin(i / 30)
    lon = 0.0015 + 0.0001 * math.cos(i / 30)
    la = "%02d%07.4f" % (int(lat), (lat % 1) * 60)
    lo = "%03d%07.4f" % (int(lon), (lon % 1) * 60)
    out.write(sentence("GPGGA,%s,%s,N,%s,W,1,08,1.0,45.0,M,47.0,M,," % (t, la, lo)) +
              sentence("GPRMC,%s,A,%s,N,%s,W,0.5,90.0,%s,,," % (t, la, lo, date)))
