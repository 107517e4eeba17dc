#!/usr/bin/python3
# Makes the OCR samples of faktura_meblex.html (run in this folder, on Debian 12:
# libreoffice-writer, poppler-utils, python3-pil):
#   faktura_meblex.pdf       the page printed to PDF by LibreOffice: it keeps its text layer
#   faktura_meblex.png       the page as a clean 300-dpi scan, cut to the printed area
#   faktura_meblex_skan.png  the same scan turned by 1.5 degrees, with grain and specks of dust
import random
import subprocess
from PIL import Image, ImageOps

subprocess.run(["soffice", "--headless", "--infilter=HTML (StarWriter)", "--convert-to", "pdf", "faktura_meblex.html"], check=True)
subprocess.run(["pdftoppm", "-r", "300", "-gray", "-png", "-singlefile", "faktura_meblex.pdf", "/tmp/faktura_meblex_strona"], check=True)

strona = Image.open("/tmp/faktura_meblex_strona.png").convert("L")
strona = ImageOps.expand(strona.crop(ImageOps.invert(strona).getbbox()), border=60, fill=255)
strona.save("/tmp/faktura_meblex.png", optimize=True)

# The scan: turned, then Gaussian grain (sigma 14) and one pixel in a hundred a speck,
# from a fixed seed; sixteen shades of grey keep the file small.
skan = strona.rotate(1.5, resample=Image.BICUBIC, expand=True, fillcolor=255)
rnd = random.Random(120)
px = bytearray(skan.tobytes())
for i in range(len(px)):
    v = px[i] + rnd.gauss(0, 14)
    if rnd.random() < 0.01:
        v = rnd.choice((0, 60, 255))
    px[i] = 0 if v < 0 else 255 if v > 255 else int(v)
skan = Image.frombytes("L", skan.size, bytes(px)).point(lambda v: v // 17).convert("P")
skan.putpalette([c for g in range(16) for c in (g * 17,) * 3])
skan.save("faktura_meblex_skan.png", bits=4, optimize=True)
