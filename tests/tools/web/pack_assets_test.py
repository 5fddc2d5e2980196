"""tools/web/pack_assets.py: the pack keeps what the game in wasm reads of a picture (a PNG's
header, an SVG's root tag), JSON without the spaces between its tokens and every other file
whole, and writes only what changed."""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
TOOL = os.path.join(ROOT, "tools", "web", "pack_assets.py")
sys.path.insert(0, os.path.dirname(TOOL))
import pack_assets  # noqa: E402  (found beside the tool, which is no package)

PNG = b"\x89PNG\r\n\x1a\n" + b"\x00\x00\x00\x0dIHDR" + bytes(13) + b"CRC!" + b"IDAT and the rest"


class SvgHead(unittest.TestCase):
    def test_cut_after_the_root_tag(self):
        cases = [
            # (file, what is kept)
            (b'<svg width="4" height="2"><rect/></svg>', b'<svg width="4" height="2">'),
            (b'<?xml version="1.0"?>\n<!-- art -->\n<svg\n viewBox="0 0 8 8"\n data-slice="3">'
             b'<g/></svg>', b'<?xml version="1.0"?>\n<!-- art -->\n<svg\n viewBox="0 0 8 8"\n'
             b' data-slice="3">'),
            # An element whose name only begins with "svg" is not the root.
            (b'<svgx a="1"/><svg width="1" height="1"><g/></svg>',
             b'<svgx a="1"/><svg width="1" height="1">'),
            (b'<svg/>', b'<svg/>'),
            # Nothing to cut by: kept whole.
            (b'<html>not a picture</html>', b'<html>not a picture</html>'),
            (b'<svg width="1"', b'<svg width="1"'),
        ]
        for body, kept in cases:
            with self.subTest(body=body):
                self.assertEqual(pack_assets.svg_head(body), kept)


class JsonCompact(unittest.TestCase):
    def test_the_same_tokens_without_the_spaces_between(self):
        cases = [
            # (file, what is kept)
            (b'{\n  "objects": [ 1, 2.50 ,-3e+2 ],\n\t"on": true\r\n}',
             b'{"objects":[1,2.50,-3e+2],"on":true}'),
            # Strings as they are: their spaces, escaped quotes and backslashes.
            (b'{ "a b" : "say \\"hi\\" " , "c" : "\\\\" }', b'{"a b":"say \\"hi\\" ","c":"\\\\"}'),
            # A key given twice stays twice, for the game to refuse.
            (b'{"k": 1, "k": 2}', b'{"k":1,"k":2}'),
            # Two words or numbers stay apart, so a fault stays one.
            (b'[1 2, true  false]', b'[1 2,true false]'),
            (b'', b''),
        ]
        for body, kept in cases:
            with self.subTest(body=body):
                self.assertEqual(pack_assets.json_compact(body), kept)


class Pack(unittest.TestCase):
    def test_pictures_cut_the_rest_whole_and_only_changes_written(self):
        with tempfile.TemporaryDirectory() as tmp:
            src, out = os.path.join(tmp, "assets"), os.path.join(tmp, "packed")
            files = {
                "art/a.png": PNG,
                "art/b.svg": b'<svg width="9" height="3"><path d="M0 0"/></svg>',
                "scenes/Level1.json": b'{"objects": []}',
                "privacy/index.html": b"<p>kept as it is</p>\n",
            }
            for rel, body in files.items():
                os.makedirs(os.path.dirname(os.path.join(src, rel)), exist_ok=True)
                with open(os.path.join(src, rel), "wb") as f:
                    f.write(body)
            run = lambda: subprocess.run([sys.executable, TOOL, src, out], check=True)
            run()
            read = lambda rel: open(os.path.join(out, rel), "rb").read()
            self.assertEqual(read("art/a.png"), PNG[:pack_assets.HEADER])
            self.assertEqual(read("art/b.svg"), b'<svg width="9" height="3">')
            self.assertEqual(read("scenes/Level1.json"), b'{"objects":[]}')
            self.assertEqual(read("privacy/index.html"), files["privacy/index.html"])
            # Unchanged files are left as they are; a file gone from the assets goes.
            stamp = os.stat(os.path.join(out, "art/b.svg")).st_mtime_ns
            os.remove(os.path.join(src, "scenes/Level1.json"))
            run()
            self.assertEqual(os.stat(os.path.join(out, "art/b.svg")).st_mtime_ns, stamp)
            self.assertFalse(os.path.exists(os.path.join(out, "scenes")))


if __name__ == "__main__":
    unittest.main()
