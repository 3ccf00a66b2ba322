# Prints ten minutes of a 1 Hz receiver as NMEA 0183, for gpsfake to loop: a GGA and an RMC
# every second, round the simulator's point, so that the benchmarks that compare the monitor
# with gpsd's own clients give them all the same stream.
import math


def sentence(body):
    sum = 0
    for c in body:
        sum ^= ord(c)
    return "$%s*%02X" % (body, sum)


for i in range(600):
    hh, mm, ss = 12 + i // 3600, (i // 60) % 60, i % 60
    lat = 51.4779 + 0.0001 * math.sin(i / 30)
    lon = 0.0015 + 0.0001 * math.cos(i / 30)
    la = "%02d%07.4f" % (int(lat), (lat % 1) * 60)
    lo = "%03d%07.4f" % (int(lon), (lon % 1) * 60)
    t = "%02d%02d%02d.00" % (hh, mm, ss)
    print(sentence("GPGGA,%s,%s,N,%s,W,1,08,1.0,45.0,M,47.0,M,," % (t, la, lo)))
    print(sentence("GPRMC,%s,A,%s,N,%s,W,0.5,90.0,251226,,," % (t, la, lo)))
