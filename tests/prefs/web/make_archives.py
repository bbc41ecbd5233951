#!/usr/bin/env python3
"""Update archives for the installation tests, good and hostile, written
into OUT. TOP is the package's top folder. The two large ones (a zip bomb
and 100,000 entries) only with a third argument "large"."""
import os
import stat
import sys
import zipfile

out, top = sys.argv[1], sys.argv[2]
os.makedirs(out, exist_ok=True)
PLUGIN = b"new plug-in " * 100
README = b"%PDF read me"


def archive(name, entries):
    """entries: (name, bytes, mode) with mode None for a plain file."""
    with zipfile.ZipFile(os.path.join(out, name), "w", zipfile.ZIP_DEFLATED) as z:
        for entry, data, mode in entries:
            info = zipfile.ZipInfo(entry)
            info.compress_type = zipfile.ZIP_DEFLATED
            if mode is not None:
                info.create_system = 3
                info.external_attr = mode << 16
            z.writestr(info, data)


good = [(top + "/", b"", stat.S_IFDIR | 0o755),
        (top + "/Orvane.plugin", PLUGIN, stat.S_IFREG | 0o755),
        (top + "/Orvane - read me.pdf", README, stat.S_IFREG | 0o644)]
archive("good.zip", good)
archive("no-read-me.zip", good[:2])
archive("slip.zip", good + [(top + "/../../x", b"escaped", None)])
archive("absolute.zip", good + [("/tmp/orvane-absolute-x", b"escaped", None)])
archive("symlink.zip", [(top + "/Orvane.plugin", b"/etc/passwd", stat.S_IFLNK | 0o777)] + good[2:])
archive("wrong-top.zip", [(e.replace(top, "Orvane16-26Mac", 1), d, m) for e, d, m in good])
archive("backslash.zip", good + [(top + "\\..\\x", b"escaped", None)])

# Later versions, for updates in a row.
for n in (2, 3):
    later = [(top + "/Orvane.plugin", b"new plug-in %d " % n * 100, stat.S_IFREG | 0o755)]
    archive("good-%d.zip" % n, good[:1] + later + good[2:])

with open(os.path.join(out, "good.zip"), "rb") as f:
    data = f.read()
with open(os.path.join(out, "cut.zip"), "wb") as f:
    f.write(data[: len(data) // 2])

# The plug-in's local header names another file than its directory entry.
name = (top + "/Orvane.plugin").encode()
other = (b"../" * len(name))[: len(name) - 1] + b"x"
assert data.count(name) == 2
with open(os.path.join(out, "renamed-local.zip"), "wb") as f:
    f.write(data.replace(name, other, 1))

if len(sys.argv) < 4 or sys.argv[3] != "large":
    sys.exit(0)

with zipfile.ZipFile(os.path.join(out, "bomb.zip"), "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr(good[1][0], PLUGIN)
    with z.open(top + "/zeros", "w", force_zip64=True) as f:
        block = b"\0" * (1 << 20)
        for _ in range(1024):
            f.write(block)

with zipfile.ZipFile(os.path.join(out, "many.zip"), "w", zipfile.ZIP_STORED) as z:
    z.writestr(good[1][0], PLUGIN)
    for i in range(100000):
        z.writestr("%s/f%d" % (top, i), b"")
