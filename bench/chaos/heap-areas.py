#!/usr/bin/env python3
"""The heap a program held when its profile ended, by area, from heaptrack_print's stacks.

usage: heap-areas.py STACKS [STACKS...]   (heaptrack_print --flamegraph-cost-type leaked -F STACKS)

Each line of a stacks file is a call stack, frames joined by ';', then the bytes still
allocated from it. A stack goes to the first area whose pattern one of its frames matches,
so the order below goes from the narrowest holder to the widest. With several files (say
runs of 1,000 and 6,000 keys) the columns side by side show which area grows.
"""
import collections
import re
import sys

AREAS = [
    ("scene graph vertex buffers", r"Renderer::unmap|Renderer::map\("),
    ("scene graph pipelines and shaders", r"ensurePipelineState|ShaderManager"),
    ("glyph caches", r"GlyphCache|QDistanceField"),
    ("video player", r"Mpv|mpv_"),
    ("pictures", r"QQuickPixmap|QQuickImage|PictureReply|QImageReader|QSvg"),
    ("TLS (OpenSSL)", r"SSL_|X509|ASN1|CRYPTO_|EVP_|QSsl|QTls"),
    ("JavaScript heap", r"QV4::MemoryManager|BlockAllocator|HugeItemAllocator"),
    ("QML types and compiled units", r"QQmlTypeLoader|CompilationUnit|QQmlTypeCompiler|QQmlPropertyCache"),
    ("QML objects and bindings", r"QQmlObjectCreator|QQmlIncubator|QQmlBinding|QQmlJavaScriptExpression|QQmlPropertyCapture|QQmlData"),
    ("network", r"QNetwork|QHttp|QAbstractSocket"),
    ("scene graph, other", r"QSG|QRhi|renderSceneGraph"),
]
PATTERNS = [(name, re.compile(pattern)) for name, pattern in AREAS]
OTHER = "other (the C library, fonts, the graphics driver's own)"


def areas(path):
    held = collections.Counter()
    with open(path) as lines:
        for line in lines:
            stack, _, size = line.rstrip("\n").rpartition(" ")
            if not size.isdigit():
                continue
            area = next((name for name, pattern in PATTERNS if pattern.search(stack)), OTHER)
            held[area] += int(size)
    return held


def main(paths):
    if not paths:
        sys.exit(__doc__)
    columns = [areas(path) for path in paths]
    names = [name for name, _ in AREAS] + [OTHER]
    width = max(len(name) for name in names)
    print("MB held".ljust(width) + "".join("%10s" % ("file %d" % (i + 1)) for i in range(len(paths))))
    for name in names + ["total"]:
        values = [sum(c.values()) if name == "total" else c[name] for c in columns]
        print(name.ljust(width) + "".join("%10.1f" % (v / 1048576) for v in values))
    for i, path in enumerate(paths):
        print("file %d: %s" % (i + 1, path))


if __name__ == "__main__":
    main(sys.argv[1:])
