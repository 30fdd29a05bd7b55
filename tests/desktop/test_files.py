#!/usr/bin/env python3
"""Open file storage... and Save file storage... on an X desktop, through the
file dialog the program really shows (Qt's own dialog here, with no platform
theme): the path is typed into its file-name field with xdotool and Enter
pressed, as a user does; an AT-SPI client (Debian's python3-pyatspi) reads
the editors, the dialog's suggestion and the boxes, and presses the buttons.
Translations come from the real tolkoran-service (beside the program) on a
free loopback port. Documents are made and read back by LibreOffice
headless, with a profile of its own.

Run through scripts/desktop-session.sh inside dbus-run-session:

    test_files.py path/to/tolkoran [screenshot-folder]
"""

import contextlib
import os
import shutil
import subprocess
import sys
import tempfile

from desklib import (MAIN_TITLE, Program, TestFailure, check, frame_extents, geometry,
                     poll, require_tools, run, run_cases, start_service_beside, wait_for,
                     xdotool)
from atspilib import (ACCESS_ENV, find, main_frame, press, pump, pyatspi, showing,
                      shown_dialogs, text_of, wait_dialog, walk)

BINARY = None
SHOTS = None
SERVICE = None

OPEN_CAPTION = "Open a document or text file"
SAVE_CAPTION = "Save the translation"
SAVE_DOCUMENT_CAPTION = "Save the translated document"
# Accented letters of the Latin-1 range, on several lines.
ACCENTED = ("Olá, ça va très bien ! Déjà l'été.\n"
            "Naïf et célèbre, à bientôt : Noël, señor, Größe.\n")
# What uchardet may call Latin-1 bytes; the text is the same in each.
LATIN_ENCODINGS = ("ISO-8859-1", "WINDOWS-1252", "ISO-8859-15")
# The engine's en→es→pt answer to "Hello world", compared case-insensitively.
SOURCE = "Hello world"
EXPECTED = "olá mundo"

# A heading, a paragraph with a bold word and a table of two cells, in
# LibreOffice's flat text format; LibreOffice makes the .docx and .odt of it.
FLAT_DOCUMENT = (
    '<?xml version="1.0" encoding="UTF-8"?><office:document '
    'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
    'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
    'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
    'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
    'xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" '
    'office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">'
    '<office:automatic-styles><style:style style:name="B" style:family="text">'
    '<style:text-properties fo:font-weight="bold"/></style:style></office:automatic-styles>'
    '<office:body><office:text><text:h text:outline-level="1">The house</text:h>'
    '<text:p>The house is <text:span text:style-name="B">big</text:span>.</text:p>'
    '<table:table table:name="T"><table:table-column table:number-columns-repeated="2"/>'
    '<table:table-row><table:table-cell><text:p>The dog is black.</text:p></table:table-cell>'
    '<table:table-cell><text:p>The cat is green.</text:p></table:table-cell></table:table-row>'
    '</table:table></office:text></office:body></office:document>')
# Its paragraphs, and their en→es→pt translation as the engine gives it.
DOCUMENT_TEXT = "The house\nThe house is big.\nThe dog is black.\nThe cat is green."
DOCUMENT_TRANSLATION = "A casa\nA casa é grande.\nO cão é negro.\nO gato é verde."
# The documents made for the tests, by LibreOffice (set in main).
OFFICE = None


# ---- the window and its dialogs ----------------------------------------------


class Window:
    """The program's main window as a screen reader finds it."""

    def __init__(self, prog):
        self.prog = prog
        self.wid = prog.wait_shown()
        self.frame = main_frame(prog)
        self.input = find(self.frame, pyatspi.ROLE_TEXT, "Text to translate")
        self.output = find(self.frame, pyatspi.ROLE_TEXT, "Translation")
        check(self.input and self.output, "the editors are not on the accessibility bus")

    def press(self, name):
        button = find(self.frame, pyatspi.ROLE_PUSH_BUTTON, name)
        check(button, "no button %r" % name)
        press(button)

    def title(self):
        """The title the window manager shows."""
        out = run("xprop", "-id", str(self.wid), "_NET_WM_NAME")
        return out[out.index('"') + 1:out.rindex('"')]

    def texts(self):
        return text_of(self.input), text_of(self.output)

    def shoot(self, name):
        """A picture of the window with its frame and title."""
        if SHOTS:
            x, y, w, h = geometry(self.wid)
            left, right, top, bottom = frame_extents(self.wid)
            run("import", "-silent", "-window", "root", "-crop",
                "%dx%d+%d+%d" % (w + left + right, h + top + bottom, x, y),
                os.path.join(SHOTS, name + ".png"))


def program():
    return Program(BINARY, service_host=SERVICE.host, env=ACCESS_ENV)


def gone(obj):
    """True once an object is off screen or destroyed."""
    try:
        return not showing(obj)
    except Exception:
        return True


def active_title():
    wid = xdotool("getactivewindow", check_status=False).strip()
    return run("xprop", "-id", wid, "WM_NAME", check_status=False) if wid else ""


def file_dialog(prog):
    """The file dialog on screen, once its file-name field has the keyboard
    focus; (dialog, field)."""
    dialog = wait_dialog(prog, "the file dialog",
                         lambda d: find(d, pyatspi.ROLE_TEXT, "File name:"))
    field = find(dialog, pyatspi.ROLE_TEXT, "File name:")
    wait_for(lambda: pump() or field.getState().contains(pyatspi.STATE_FOCUSED),
             "the focus in the file-name field")
    # xdotool's keys go to the active window.
    wait_for(lambda: '"%s"' % dialog.name in active_title(), "the dialog to be the active window")
    return dialog, field


def look_in(dialog):
    """The folder the dialog shows: the list after its "Look in:" label."""
    after_label = False
    for obj in walk(dialog):
        if obj.getRole() == pyatspi.ROLE_LABEL:
            after_label = obj.name == "Look in:"
        elif after_label and obj.getRole() == pyatspi.ROLE_COMBO_BOX:
            return obj.name
    raise TestFailure("the dialog has no \"Look in:\" list")


def enter_file_name(field, path):
    """Types path over what the file-name field holds (None: keeps it) and
    presses Enter."""
    if path is not None:
        xdotool("key", "--clearmodifiers", "ctrl+a")
        xdotool("type", "--delay", "10", path)
        wait_for(lambda: pump() or text_of(field) == path, "%r in the file-name field" % path)
    xdotool("key", "Return")


def open_through_dialog(prog, window, path):
    """Opens path through Open file storage... and the program's file dialog."""
    window.press("Open file storage...")
    dialog, field = file_dialog(prog)
    check(dialog.name == OPEN_CAPTION, "the open dialog is called %r" % dialog.name)
    enter_file_name(field, path)
    wait_for(lambda: pump() or gone(dialog), "the open dialog to close")


def save_through_dialog(prog, window, path=None, replace=False, caption=SAVE_CAPTION):
    """Saves through Save file storage... and the program's file dialog, to
    path or (None) to the name the dialog suggests; answers Yes when the
    dialog asks to replace a file (`replace`). Returns the suggestion as
    (folder, name)."""
    window.press("Save file storage...")
    dialog, field = file_dialog(prog)
    check(dialog.name == caption, "the save dialog is called %r" % dialog.name)
    suggested = (look_in(dialog), text_of(field))
    enter_file_name(field, path)
    if replace:
        question = wait_dialog(prog, "the question whether to replace the file",
                               lambda d: find(d, pyatspi.ROLE_PUSH_BUTTON, "Yes"))
        words = " ".join(o.name for o in walk(question))
        check("already exists" in words, "the question says %r" % words)
        press(find(question, pyatspi.ROLE_PUSH_BUTTON, "Yes"))
    wait_for(lambda: pump() or gone(dialog), "the save dialog to close")
    return suggested


def read_box(prog, shot=None):
    """The text of the program's message box (a box that is no file dialog),
    which is then closed with OK."""
    box = wait_dialog(prog, "the program's message box",
                      lambda d: not find(d, pyatspi.ROLE_TEXT, "File name:")
                      and find(d, pyatspi.ROLE_PUSH_BUTTON, "OK"))
    labels = [o.name for o in walk(box) if o.getRole() == pyatspi.ROLE_LABEL and o.name]
    if SHOTS and shot:
        run("import", "-silent", "-window", "root", os.path.join(SHOTS, shot + ".png"))
    press(find(box, pyatspi.ROLE_PUSH_BUTTON, "OK"))
    wait_for(lambda: pump() or gone(box), "the message box to close")
    return "\n".join(labels)


def expect_box(prog, start, shot=None):
    """The message box begins with start and gives a reason after it; the reason."""
    text = read_box(prog, shot)
    check(text.startswith(start), "the box says %r, expected it to begin %r" % (text, start))
    reason = text[len(start):].strip()
    check(reason, "the box %r gives no reason" % text)
    return reason


def expect_input(window, text):
    """The input editor comes to hold text."""
    poll(lambda: pump() or text_of(window.input) == text)
    check(text_of(window.input) == text,
          "the input holds %r, expected %r" % (text_of(window.input), text))


def as_document(text):
    """A file's text as the editor holds it: LF line breaks, no final one."""
    text = text.replace("\r\n", "\n")
    return text[:-1] if text.endswith("\n") else text


def paragraphs(text):
    """An editor's or a file's text as its non-empty lines."""
    return [line.strip() for line in text.replace("\r\n", "\n").split("\n") if line.strip()]


def editable(editor):
    return editor.getState().contains(pyatspi.STATE_EDITABLE)


def type_into(prog, editor, keys):
    """Types keys into an editor as a user does: the window active, the
    editor holding the keyboard focus."""
    prog.activate()
    editor.queryComponent().grabFocus()
    wait_for(lambda: pump() or editor.getState().contains(pyatspi.STATE_FOCUSED),
             "the focus in the editor")
    xdotool("type", "--delay", "10", keys)
    pump(0.3)


class LibreOffice:
    """LibreOffice headless with a profile and home of its own, so that runs
    never meet another LibreOffice or each other; the documents it made are
    kept in its folder."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="tolkoran-office-")

    def convert(self, path, target, outdir):
        """path converted to target (a format, with its filter after a colon)
        in outdir; the path of the file made."""
        proc = subprocess.run(
            ["soffice", "--headless", "--norestore",
             "-env:UserInstallation=file://" + os.path.join(self.dir, "profile"),
             "--convert-to", target, "--outdir", outdir, path],
            env=dict(os.environ, HOME=self.dir), stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT, timeout=120)
        made = os.path.join(outdir, os.path.splitext(os.path.basename(path))[0] + "."
                            + target.split(":")[0])
        check(proc.returncode == 0 and os.path.exists(made), "LibreOffice did not make %s: %s"
              % (made, proc.stdout.decode(errors="replace").strip()))
        return made

    def document(self, extension):
        """report.<extension> made from the flat document (once)."""
        path = os.path.join(self.dir, "report." + extension)
        if not os.path.exists(path):
            flat = os.path.join(self.dir, "report.fodt")
            with open(flat, "w", encoding="utf-8") as f:
                f.write(FLAT_DOCUMENT)
            self.convert(flat, extension, self.dir)
        return path

    def text_of(self, path):
        """The text LibreOffice reads from a document."""
        folder = tempfile.mkdtemp(dir=self.dir)
        made = self.convert(path, "txt:Text (encoded):UTF8", folder)
        with open(made, encoding="utf-8-sig") as f:
            return f.read()

    def close(self):
        shutil.rmtree(self.dir, ignore_errors=True)


@contextlib.contextmanager
def files():
    folder = tempfile.mkdtemp(prefix="tolkoran-files-")
    try:
        yield folder
    finally:
        shutil.rmtree(folder, ignore_errors=True)


@contextlib.contextmanager
def read_only(folder):
    """Makes the folder unwritable while the block runs, for root too (the
    immutable attribute); yields whether it is."""
    os.chmod(folder, 0o555)
    immutable = os.geteuid() == 0 and subprocess.run(
        ["chattr", "+i", folder], stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL).returncode == 0
    try:
        probe = os.path.join(folder, ".probe")
        try:
            with open(probe, "wb"):
                pass
            os.remove(probe)
            unwritable = False
        except OSError:
            unwritable = True
        yield unwritable
    finally:
        if immutable:
            subprocess.run(["chattr", "-i", folder], check=True)
        os.chmod(folder, 0o755)


# ---- cases -------------------------------------------------------------------


def opens(content, encodings, shot):
    """The file's text replaces the input; the title names the file and the
    encoding it was read in (one of `encodings`)."""
    def case():
        with files() as folder, program() as prog:
            path = os.path.join(folder, "notes.txt")
            with open(path, "wb") as f:
                f.write(content)
            window = Window(prog)
            open_through_dialog(prog, window, path)
            expected = as_document(ACCENTED)
            expect_input(window, expected)
            titles = ["notes.txt (%s) - %s" % (e, MAIN_TITLE) for e in encodings]
            poll(lambda: window.title() in titles)
            check(window.title() in titles, "the title is %r, expected one of %r"
                  % (window.title(), titles))
            check(text_of(window.output) == "",
                  "the output kept a translation of something else: %r" % text_of(window.output))
            check(not shown_dialogs(prog), "a box showed on opening")
            window.shoot(shot)
    return case


def refuses(name, make, reason):
    """A file that cannot be opened: a box names the file and the reason;
    the editors and the title stay as they were."""
    def case():
        with files() as folder, program() as prog:
            path = os.path.join(folder, name)
            make(path)
            window = Window(prog)
            window.input.queryEditableText().setTextContents("input stays")
            wait_for(lambda: pump() or text_of(window.input) == "input stays", "the input set")
            texts, title = window.texts(), window.title()
            open_through_dialog(prog, window, path)
            got = expect_box(prog, 'The file "%s" cannot be opened.\n\n' % path,
                             "refused_" + os.path.splitext(name)[0])
            check(got == reason, "the reason given is %r, expected %r" % (got, reason))
            check(window.texts() == texts, "the editors changed: %r" % (window.texts(),))
            check(window.title() == title, "the title changed to %r" % window.title())
    return case


def write_binary(path):
    with open(path, "wb") as f:
        f.write(b"\x7fELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x03\x00>\x00")


def write_sparse_over_limit(path):
    with open(path, "wb") as f:
        f.truncate(64 * 1024 * 1024 + 1)


def translate_and_save():
    """A UTF-16 file is opened and translated; saving over a file in a
    read-only folder shows why and leaves that file whole; saving to the
    suggested name beside the opened file writes the translation as UTF-8."""
    with files() as folder, program() as prog:
        docs = os.path.join(folder, "docs")
        locked = os.path.join(folder, "locked")
        os.makedirs(docs)
        os.makedirs(locked)
        source = os.path.join(docs, "notes.txt")
        with open(source, "wb") as f:
            f.write(b"\xff\xfe" + (SOURCE + "\n").encode("utf-16-le"))
        window = Window(prog)
        open_through_dialog(prog, window, source)
        expect_input(window, SOURCE)
        window.press("Translate")
        translation = poll(lambda: pump() or (lambda t: t if EXPECTED in t.lower() else None)(
            text_of(window.output)), timeout=60, interval=0.2)
        check(translation, "no Portuguese translation within 60 s; the output holds %r"
              % text_of(window.output))
        suggestion = (docs, "notes.pt.txt")

        kept = os.path.join(locked, "notes.pt.txt")
        with open(kept, "wb") as f:
            f.write(b"old content\n")
        with read_only(locked) as unwritable:
            if unwritable:
                got = save_through_dialog(prog, window, kept, replace=True)
                check(got == suggestion, "the dialog suggested %r, expected %r" % (got, suggestion))
                expect_box(prog, 'The file "%s" cannot be saved.\n\n' % kept, "save_refused")
            else:
                print("note: no read-only folder can be made here; the failed save is left out")
        with open(kept, "rb") as f:
            check(f.read() == b"old content\n", "the old file was changed")
        check(os.listdir(locked) == ["notes.pt.txt"], "the folder holds %r" % os.listdir(locked))

        got = save_through_dialog(prog, window)
        check(got == suggestion, "the dialog suggested %r, expected %r" % (got, suggestion))
        saved_path = os.path.join(docs, "notes.pt.txt")
        wait_for(lambda: os.path.exists(saved_path), "the saved file")
        pump(0.3)
        check(not shown_dialogs(prog), "a box showed on saving")
        with open(saved_path, "rb") as f:
            saved = f.read()
        check(saved == (translation + "\n").encode("utf-8"), "the saved file holds %r, expected "
              "the translation %r as UTF-8" % (saved, translation))
        check(sorted(os.listdir(docs)) == ["notes.pt.txt", "notes.txt"],
              "the folder holds %r" % os.listdir(docs))


def translates_document(extension, kind):
    """A document LibreOffice made, opened through the dialog: the input
    shows its text, read-only (typing changes nothing), and the title names
    it and its kind; Translate shows the translated document's text; Save
    file storage... suggests report.pt.<extension> beside it and writes the
    translated document, which LibreOffice reads back."""
    def case():
        with files() as folder, program() as prog:
            name = "report." + extension
            source = os.path.join(folder, name)
            shutil.copy(OFFICE.document(extension), source)
            window = Window(prog)
            # Typing reaches the input while it holds no document.
            window.input.queryEditableText().setTextContents("")
            check(editable(window.input), "the input is not editable at first")
            type_into(prog, window.input, "zz")
            expect_input(window, "zz")

            open_through_dialog(prog, window, source)
            wait_for(lambda: pump() or paragraphs(text_of(window.input)) == paragraphs(
                DOCUMENT_TEXT), "the document's text in the input; it holds %r"
                % text_of(window.input))
            title = "%s (%s) - %s" % (name, kind, MAIN_TITLE)
            wait_for(lambda: window.title() == title, "the title %r; it is %r"
                     % (title, window.title()))
            check(not editable(window.input), "the input is editable with a document open")
            check(text_of(window.output) == "",
                  "the output kept a translation of something else: %r" % text_of(window.output))
            check(not shown_dialogs(prog), "a box showed on opening")
            shown = text_of(window.input)
            type_into(prog, window.input, "zz")
            check(text_of(window.input) == shown, "typing changed the document's text to %r"
                  % text_of(window.input))

            window.press("Translate")
            poll(lambda: pump() or paragraphs(text_of(window.output)) == paragraphs(
                DOCUMENT_TRANSLATION), timeout=60, interval=0.2)
            check(paragraphs(text_of(window.output)) == paragraphs(DOCUMENT_TRANSLATION),
                  "the output holds %r, expected the translated document's text"
                  % text_of(window.output))
            check(text_of(window.input) == shown and not editable(window.input),
                  "the input changed on translating")
            check(window.title() == title, "the title changed to %r" % window.title())
            check(not shown_dialogs(prog), "a box showed on translating")
            window.shoot("document_" + extension)

            got = save_through_dialog(prog, window, caption=SAVE_DOCUMENT_CAPTION)
            saved_name = "report.pt." + extension
            check(got == (folder, saved_name), "the dialog suggested %r, expected %r"
                  % (got, (folder, saved_name)))
            saved = os.path.join(folder, saved_name)
            wait_for(lambda: os.path.exists(saved), "the saved document")
            pump(0.3)
            check(not shown_dialogs(prog), "a box showed on saving")
            with open(saved, "rb") as f:
                check(f.read(4) == b"PK\x03\x04", "the saved file is no %s document" % extension)
            back = OFFICE.text_of(saved)
            check(paragraphs(back) == paragraphs(DOCUMENT_TRANSLATION),
                  "LibreOffice reads %r from the saved document" % back)
            check(sorted(os.listdir(folder)) == sorted([name, saved_name]),
                  "the folder holds %r" % os.listdir(folder))
    return case


def refuses_damaged_document():
    """A .docx cut short (a truncated zip), opened while a translated
    document is open: a box names the file and the reason; the editors, the
    title and the open document stay as they were."""
    with files() as folder, program() as prog:
        source = os.path.join(folder, "report.odt")
        shutil.copy(OFFICE.document("odt"), source)
        damaged = os.path.join(folder, "damaged.docx")
        with open(OFFICE.document("docx"), "rb") as f:
            whole = f.read()
        with open(damaged, "wb") as f:
            f.write(whole[:len(whole) // 2])
        window = Window(prog)
        open_through_dialog(prog, window, source)
        wait_for(lambda: pump() or not editable(window.input), "the document to be open")
        window.press("Translate")
        wait_for(lambda: pump() or paragraphs(text_of(window.output)) == paragraphs(
            DOCUMENT_TRANSLATION), "the translated document's text", timeout=60)
        texts, title = window.texts(), window.title()

        open_through_dialog(prog, window, damaged)
        reason = expect_box(prog, 'The file "%s" cannot be opened.\n\n' % damaged,
                            "refused_damaged_docx")
        check("zip" in reason, "the reason %r does not say the archive is damaged" % reason)
        check(window.texts() == texts, "the editors changed: %r" % (window.texts(),))
        check(window.title() == title, "the title changed to %r" % window.title())
        check(not editable(window.input), "the open document's text became editable")


def main():
    global BINARY, SHOTS, SERVICE, OFFICE
    require_tools("xdotool", "xprop", "import", "soffice")
    BINARY = sys.argv[1]
    SHOTS = sys.argv[2] if len(sys.argv) > 2 else None
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
    SERVICE = start_service_beside(BINARY)
    OFFICE = LibreOffice()
    try:
        return run_cases([
            ("opens UTF-16 with a byte-order mark",
             opens(b"\xff\xfe" + ACCENTED.encode("utf-16-le"), ["UTF-16LE"],
                   "open_utf16")),
            ("opens Latin-1 without a mark, CRLF lines",
             opens(ACCENTED.replace("\n", "\r\n").encode("latin-1"),
                   LATIN_ENCODINGS, "open_latin1")),
            ("refuses a binary file",
             refuses("program.bin", write_binary, "The file is not text: it holds NUL bytes.")),
            ("refuses a file over 64 MiB",
             refuses("huge.txt", write_sparse_over_limit,
                     "The file is larger than 64 MiB, more than the program opens.")),
            ("translates, a failed save keeps the old file, saves UTF-8 beside the opened file",
             translate_and_save),
            ("opens a Word document read-only, translates it, saves it as a Word document",
             translates_document("docx", "Word document")),
            ("opens an OpenDocument text read-only, translates it, saves it as one",
             translates_document("odt", "OpenDocument text")),
            ("refuses a damaged document, the open one stays", refuses_damaged_document),
        ])
    finally:
        OFFICE.close()
        SERVICE.stop()


if __name__ == "__main__":
    sys.exit(main())
