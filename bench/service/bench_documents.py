"""Documents through tolkoran-service against Apertium APy's translateDoc,
side by side in one run.

Makes a 20-page document (headings, paragraphs with bold words, a table on
every page) with LibreOffice headless, as .docx and .odt, starts the service
and APy (Debian's apertium-apy on /usr/share/apertium/modes) on free loopback
ports, translates each document once with each (untimed), then in alternating
rounds, and prints the median times and their ratio. With --before, a
second build of the service (the one before a change) takes its turn in
each round too, so that both are measured side by side in one run.

Usage: bench_documents.py PATH-TO-tolkoran-service [--rounds N] [--apy PATH]
                          [--before PATH-TO-ANOTHER-tolkoran-service]
"""
import argparse
import http.client
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import zipfile

# free_port, shared with the tests.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "tests", "support"))
from loopback import free_port  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svcbench  # noqa: E402

SENTENCES = [
    "The committee will discuss the new proposal at the meeting next week.",
    "Many people travel to the coast during the summer holidays.",
    "The old bridge was closed because of the heavy rain.",
    "Our team prepared a detailed report about the costs of the project.",
    "The children played in the garden while their parents cooked dinner.",
    "A new library opened in the centre of the city last month.",
    "The weather will be warm and sunny for the rest of the week.",
    "Students must send their applications before the end of March.",
    "The museum shows paintings by artists from many countries.",
    "He bought a red car and drove it to the mountains.",
]

NS = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
      'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
      'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
      'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
      'xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" '
      'office:version="1.3"')


def flat_document(pages):
    """A flat OpenDocument text of `pages` pages, each starting on a new one."""
    body = []
    for page in range(pages):
        body.append('<text:h text:style-name="%s" text:outline-level="1">Chapter %d: the report'
                    '</text:h>' % ("PageBreak" if page else "Heading_20_1", page + 1))
        for paragraph in range(6):
            words = []
            for k in range(5):
                sentence = SENTENCES[(page * 7 + paragraph * 3 + k) % len(SENTENCES)]
                if k == 2:
                    first, rest = sentence.split(" ", 1)
                    sentence = '<text:span text:style-name="B">%s</text:span> %s' % (first, rest)
                words.append(sentence)
            body.append("<text:p>%s</text:p>" % " ".join(words))
        body.append('<table:table table:name="T%d"><table:table-column '
                    'table:number-columns-repeated="2"/>' % page)
        for row in range(3):
            body.append("<table:table-row><table:table-cell><text:p>green cat %d</text:p>"
                        "</table:table-cell><table:table-cell><text:p>the big house</text:p>"
                        "</table:table-cell></table:table-row>" % row)
        body.append("</table:table>")
    return ('<?xml version="1.0" encoding="UTF-8"?><office:document %s '
            'office:mimetype="application/vnd.oasis.opendocument.text">'
            '<office:automatic-styles><style:style style:name="B" style:family="text">'
            '<style:text-properties fo:font-weight="bold"/></style:style>'
            '<style:style style:name="PageBreak" style:family="paragraph" '
            'style:parent-style-name="Heading_20_1"><style:paragraph-properties '
            'fo:break-before="page"/></style:style></office:automatic-styles>'
            '<office:body><office:text>%s</office:text></office:body></office:document>'
            % (NS, "".join(body)))


def make_documents(work, pages):
    """The document as .docx and .odt, made by LibreOffice; their paths."""
    source = os.path.join(work, "report.fodt")
    with open(source, "w", encoding="utf-8") as f:
        f.write(flat_document(pages))
    env = dict(os.environ, HOME=work)
    paths = []
    for fmt in ("docx", "odt"):
        subprocess.run(["soffice", "--headless", "--norestore",
                        "-env:UserInstallation=file://%s/profile" % work,
                        "--convert-to", fmt, "--outdir", work, source],
                       env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        paths.append(os.path.join(work, "report." + fmt))
    return paths


def post_document(port, pair, path):
    """POST /translateDoc as a browser's form sends it; (status, seconds, body)."""
    with open(path, "rb") as f:
        data = f.read()
    boundary = "----tolkoranBench7MA4YWxkTrZu0gW"
    body = (("--%s\r\nContent-Disposition: form-data; name=\"langpair\"\r\n\r\n%s\r\n"
             "--%s\r\nContent-Disposition: form-data; name=\"file\"; filename=\"%s\"\r\n"
             "Content-Type: application/octet-stream\r\n\r\n")
            % (boundary, pair, boundary, os.path.basename(path))).encode() + data + \
        ("\r\n--%s--\r\n" % boundary).encode()
    start = time.perf_counter()
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=300)
    connection.request("POST", "/translateDoc", body,
                       {"Content-Type": "multipart/form-data; boundary=" + boundary,
                        "Host": "127.0.0.1:%d" % port})
    response = connection.getresponse()
    answer = response.read()
    seconds = time.perf_counter() - start
    connection.close()
    return response.status, seconds, answer


def words_of(path):
    with zipfile.ZipFile(path) as z:
        name = "word/document.xml" if "word/document.xml" in z.namelist() else "content.xml"
        xml = z.read(name).decode()
    return len(re.sub(r"<[^>]+>", " ", xml).split())


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("service")
    ap.add_argument("--apy", default="/usr/bin/apertium-apy")
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--pages", type=int, default=20)
    ap.add_argument("--before", help="another build of the service, measured beside it")
    args = ap.parse_args()

    work = tempfile.mkdtemp(prefix="tolkoran-bench-doc-")
    apy = service = before = None
    try:
        docx, odt = make_documents(work, args.pages)
        service, svc_port = svcbench.start_service(args.service)
        targets = [("service", svc_port, "en|es")]
        if args.before:
            before, before_port = svcbench.start_service(args.before)
            targets.append(("before", before_port, "en|es"))
        apy_port = free_port()
        apy = subprocess.Popen(["/usr/bin/python3", args.apy, "-p", str(apy_port), svcbench.MODES],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
        for _ in range(300):
            try:
                c = http.client.HTTPConnection("127.0.0.1", apy_port, timeout=5)
                c.request("GET", "/listPairs")
                if c.getresponse().status == 200:
                    break
            except OSError:
                time.sleep(0.1)
        targets.append(("apy", apy_port, "eng|spa"))
        rows = []
        for path in (docx, odt):
            # Once each, untimed: the service's pipelines and APy's start.
            for _, port, pair in targets:
                status, _, answer = post_document(port, pair, path)
                if status != 200:
                    raise RuntimeError("%s answered %d: %s" % (port, status, answer[:300]))
            times = {name: [] for name, _, _ in targets}
            for _ in range(args.rounds):
                for name, port, pair in targets:
                    status, seconds, _ = post_document(port, pair, path)
                    assert status == 200
                    times[name].append(seconds)
            medians = {name: statistics.median(values) for name, values in times.items()}
            rows.append((os.path.basename(path), os.path.getsize(path), words_of(path), medians))
        print("%d-page documents, eng->spa, median of %d rounds (one untimed first)"
              % (args.pages, args.rounds))
        header = "%-12s %9s %7s %12s" % ("document", "bytes", "words", "service (s)")
        if args.before:
            header += " %12s" % "before (s)"
        print(header + " %12s %7s" % ("APy (s)", "ratio"))
        for name, size, words, m in rows:
            line = "%-12s %9d %7d %12.3f" % (name, size, words, m["service"])
            if args.before:
                line += " %12.3f" % m["before"]
            print(line + " %12.3f %7.2f" % (m["apy"], m["service"] / m["apy"]))
    finally:
        for proc in (service, before, apy):
            if proc:
                proc.terminate()
                try:
                    proc.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()
        if apy:
            try:
                os.killpg(apy.pid, 15)  # its pipelines
            except ProcessLookupError:
                pass
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
