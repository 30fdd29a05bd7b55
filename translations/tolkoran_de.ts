<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Failure</name>
    <message>
        <source>This computer could not translate the text.</source>
        <translation>Dieser Computer konnte den Text nicht übersetzen.</translation>
    </message>
    <message>
        <source>Tolkoran&apos;s translation service on this computer did not answer.</source>
        <translation>Der Übersetzungsdienst von Tolkoran auf diesem Computer hat nicht geantwortet.</translation>
    </message>
    <message>
        <source>%1 cannot be translated on this computer.</source>
        <translation>%1 kann auf diesem Computer nicht übersetzt werden.</translation>
    </message>
    <message>
        <source>Installing %1 from Debian brings it; or add a translation server that offers the pair with Options → Translation Servers... (kept in %2).</source>
        <translation>Die Installation von %1 aus Debian bringt es mit; oder fügen Sie über Optionen → Übersetzungsserver... einen Übersetzungsserver hinzu, der das Paar anbietet (gespeichert in %2).</translation>
    </message>
    <message>
        <source>Debian has no package for it: add a translation server that offers the pair with Options → Translation Servers... (kept in %1).</source>
        <translation>Debian hat kein Paket dafür: Fügen Sie über Optionen → Übersetzungsserver... einen Übersetzungsserver hinzu, der das Paar anbietet (gespeichert in %1).</translation>
    </message>
</context>
<context>
    <name>LangPair</name>
    <message>
        <source>Arabic to English</source>
        <translation>Arabisch nach Englisch</translation>
    </message>
    <message>
        <source>Chinese to English</source>
        <translation>Chinesisch nach Englisch</translation>
    </message>
    <message>
        <source>Chinese (Simplified to Traditional)</source>
        <translation>Chinesisch (Kurzzeichen nach Langzeichen)</translation>
    </message>
    <message>
        <source>Chinese (Traditional to Simplified)</source>
        <translation>Chinesisch (Langzeichen nach Kurzzeichen)</translation>
    </message>
    <message>
        <source>Dutch to English</source>
        <translation>Niederländisch nach Englisch</translation>
    </message>
    <message>
        <source>English to Arabic</source>
        <translation>Englisch nach Arabisch</translation>
    </message>
    <message>
        <source>English to Chinese (Simplified)</source>
        <translation>Englisch nach Chinesisch (Kurzzeichen)</translation>
    </message>
    <message>
        <source>English to Chinese (Traditional)</source>
        <translation>Englisch nach Chinesisch (Langzeichen)</translation>
    </message>
    <message>
        <source>English to Dutch</source>
        <translation>Englisch nach Niederländisch</translation>
    </message>
    <message>
        <source>English to French</source>
        <translation>Englisch nach Französisch</translation>
    </message>
    <message>
        <source>English to German</source>
        <translation>Englisch nach Deutsch</translation>
    </message>
    <message>
        <source>English to Greek</source>
        <translation>Englisch nach Griechisch</translation>
    </message>
    <message>
        <source>English to Italian</source>
        <translation>Englisch nach Italienisch</translation>
    </message>
    <message>
        <source>English to Japanese</source>
        <translation>Englisch nach Japanisch</translation>
    </message>
    <message>
        <source>English to Korean</source>
        <translation>Englisch nach Koreanisch</translation>
    </message>
    <message>
        <source>English to Portuguese</source>
        <translation>Englisch nach Portugiesisch</translation>
    </message>
    <message>
        <source>English to Russian</source>
        <translation>Englisch nach Russisch</translation>
    </message>
    <message>
        <source>English to Spanish</source>
        <translation>Englisch nach Spanisch</translation>
    </message>
    <message>
        <source>French to English</source>
        <translation>Französisch nach Englisch</translation>
    </message>
    <message>
        <source>French to German</source>
        <translation>Französisch nach Deutsch</translation>
    </message>
    <message>
        <source>German to English</source>
        <translation>Deutsch nach Englisch</translation>
    </message>
    <message>
        <source>German to French</source>
        <translation>Deutsch nach Französisch</translation>
    </message>
    <message>
        <source>Greek to English</source>
        <translation>Griechisch nach Englisch</translation>
    </message>
    <message>
        <source>Italian to English</source>
        <translation>Italienisch nach Englisch</translation>
    </message>
    <message>
        <source>Japanese to English</source>
        <translation>Japanisch nach Englisch</translation>
    </message>
    <message>
        <source>Korean to English</source>
        <translation>Koreanisch nach Englisch</translation>
    </message>
    <message>
        <source>Portuguese to English</source>
        <translation>Portugiesisch nach Englisch</translation>
    </message>
    <message>
        <source>Russian to English</source>
        <translation>Russisch nach Englisch</translation>
    </message>
    <message>
        <source>Spanish to English</source>
        <translation>Spanisch nach Englisch</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Arabic</source>
        <translation>Arabisch</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chinesisch</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>Niederländisch</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Griechisch</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italienisch</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanisch</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Koreanisch</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Portugiesisch</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russisch</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spanisch</translation>
    </message>
    <message>
        <source>This looks like %1: Ctrl+L for %2</source>
        <translation>Das sieht aus wie %1: Strg+L für %2</translation>
    </message>
    <message>
        <source>Translated as %1: %2</source>
        <translation>Übersetzt als %1: %2</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>TLHTTPClientComponent</name>
    <message>
        <source>The connection to %1 was refused.</source>
        <translation>Die Verbindung zu %1 wurde abgelehnt.</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; was not found.</source>
        <translation>Der Name „%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The connection to %1 failed: %2.</source>
        <translation>Die Verbindung zu %1 ist fehlgeschlagen: %2.</translation>
    </message>
    <message>
        <source>The connection to %1 closed before the answer was complete.</source>
        <translation>Die Verbindung zu %1 wurde geschlossen, bevor die Antwort vollständig war.</translation>
    </message>
    <message>
        <source>The answer from %1 cannot be read: %2.</source>
        <translation>Die Antwort von %1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>The request cannot be sent: %1.</source>
        <translation>Die Anfrage kann nicht gesendet werden: %1.</translation>
    </message>
    <message>
        <source>No complete answer came from %1 within the time limit of %2.</source>
        <translation>Von %1 kam innerhalb des Zeitlimits von %2 keine vollständige Antwort.</translation>
    </message>
    <message>
        <source>The connection to %1 could not be established.</source>
        <translation>Die Verbindung zu %1 konnte nicht hergestellt werden.</translation>
    </message>
</context>
<context>
    <name>TfrMain</name>
    <message>
        <source>Put your text in the box below and press &quot;Translate&quot;</source>
        <translation>Geben Sie Ihren Text in das Feld unten ein und drücken Sie „Übersetzen“</translation>
    </message>
    <message>
        <source>&amp;Translate</source>
        <translation>Ü&amp;bersetzen</translation>
    </message>
    <message>
        <source>&amp;Open file storage...</source>
        <translation>Dateiablage ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Save file storage...</source>
        <translation>Dateiablage &amp;speichern...</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>Optionen...</translation>
    </message>
    <message>
        <source>Set Vertical Split</source>
        <translation>Vertikal teilen</translation>
    </message>
    <message>
        <source>Set Horizontal Split</source>
        <translation>Horizontal teilen</translation>
    </message>
    <message>
        <source>&amp;Run with Windows starts (MS-Windows)</source>
        <translation>Mit &amp;Windows starten (MS-Windows)</translation>
    </message>
    <message>
        <source>&amp;Reset Position and Size</source>
        <translation>Position und Größe &amp;zurücksetzen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Show Program</source>
        <translation>Programm anzeigen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Tolkoran - by %1</source>
        <translation>Tolkoran - von %1</translation>
    </message>
    <message>
        <source>Do you want reset position and size of window?</source>
        <translation>Möchten Sie Position und Größe des Fensters zurücksetzen?</translation>
    </message>
    <message>
        <source>The start-up entry could not be changed.</source>
        <translation>Der Autostart-Eintrag konnte nicht geändert werden.</translation>
    </message>
    <message>
        <source>Text to translate</source>
        <translation>Zu übersetzender Text</translation>
    </message>
    <message>
        <source>Write or paste the text here. Translate, or Enter, sends it for translation.</source>
        <translation>Schreiben oder fügen Sie den Text hier ein. „Übersetzen“ oder die Eingabetaste schickt ihn zur Übersetzung.</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Übersetzung</translation>
    </message>
    <message>
        <source>The translation appears here when it arrives. It can be edited.</source>
        <translation>Hier erscheint die Übersetzung, sobald sie eintrifft. Sie kann bearbeitet werden.</translation>
    </message>
    <message>
        <source>Language pair</source>
        <translation>Sprachpaar</translation>
    </message>
    <message>
        <source>The languages to translate from and to.</source>
        <translation>Die Sprachen, aus der und in die übersetzt wird.</translation>
    </message>
    <message>
        <source>Translates the text to translate with the chosen language pair.</source>
        <translation>Übersetzt den Text mit dem gewählten Sprachpaar.</translation>
    </message>
    <message>
        <source>Opens the options menu: window position and size, start with the session, editor layout.</source>
        <translation>Öffnet das Optionsmenü: Fensterposition und -größe, Start mit der Sitzung, Anordnung der Editoren.</translation>
    </message>
    <message>
        <source>Translates text between 29 language pairs. F1 shows About, Ctrl+Q ends the program.</source>
        <translation>Übersetzt Text in 29 Sprachpaaren. F1 zeigt „Über“, Strg+Q beendet das Programm.</translation>
    </message>
    <message>
        <source>Translation: %1</source>
        <translation>Übersetzung: %1</translation>
    </message>
    <message>
        <source>The service address &quot;%1&quot; is not usable.</source>
        <translation>Die Dienstadresse „%1“ ist nicht verwendbar.</translation>
    </message>
    <message>
        <source>Some error when getting data from Internet. Please check you connection</source>
        <translation>Fehler beim Abrufen der Daten aus dem Internet. Bitte prüfen Sie Ihre Verbindung</translation>
    </message>
    <message>
        <source>Opens a text file into the text to translate.</source>
        <translation>Öffnet eine Textdatei als zu übersetzenden Text.</translation>
    </message>
    <message>
        <source>Saves the translation to a text file.</source>
        <translation>Speichert die Übersetzung in eine Textdatei.</translation>
    </message>
    <message>
        <source>The file is not text: it holds NUL characters.</source>
        <translation>Die Datei ist kein Text: Sie enthält NUL-Zeichen.</translation>
    </message>
    <message>
        <source>The file is not text: it holds NUL bytes.</source>
        <translation>Die Datei ist kein Text: Sie enthält NUL-Bytes.</translation>
    </message>
    <message>
        <source>The file starts as UTF-8 but is not valid UTF-8.</source>
        <translation>Die Datei beginnt als UTF-8, ist aber kein gültiges UTF-8.</translation>
    </message>
    <message>
        <source>The file is not text in an encoding the program recognises.</source>
        <translation>Die Datei ist kein Text in einer Kodierung, die das Programm erkennt.</translation>
    </message>
    <message>
        <source>Text files (*.txt *.text *.md *.csv *.srt);;All files (*)</source>
        <translation>Textdateien (*.txt *.text *.md *.csv *.srt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The file is larger than %1 MiB, more than the program opens.</source>
        <translation>Die Datei ist größer als %1 MiB, mehr als das Programm öffnet.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be opened.

%2</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden.

%2</translation>
    </message>
    <message>
        <source>%1 (%2) - %3</source>
        <translation>%1 (%2) - %3</translation>
    </message>
    <message>
        <source>The file starts as %1 but cannot be read as %1.</source>
        <translation>Die Datei beginnt als %1, kann aber nicht als %1 gelesen werden.</translation>
    </message>
    <message>
        <source>translation</source>
        <translation>Übersetzung</translation>
    </message>
    <message>
        <source>Save the translation</source>
        <translation>Übersetzung speichern</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be saved.

%2</source>
        <translation>Die Datei „%1“ kann nicht gespeichert werden.

%2</translation>
    </message>
    <message>
        <source>Partial translation: %1 of %2 pieces</source>
        <translation>Teilweise Übersetzung: %1 von %2 Teilen</translation>
    </message>
    <message>
        <source>System-wide Shortcut</source>
        <translation>Systemweites Tastenkürzel</translation>
    </message>
    <message>
        <source>Press the keys that translate the selected text from any program (Clear switches the shortcut off):</source>
        <translation>Drücken Sie die Tasten, die den markierten Text aus jedem Programm übersetzen („Leeren“ schaltet das Tastenkürzel aus):</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Nothing to translate: %1</source>
        <translation>Nichts zu übersetzen: %1</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>%1, waiting for the desktop</source>
        <translation>%1, wartet auf die Arbeitsumgebung</translation>
    </message>
    <message>
        <source>%1, used by another program</source>
        <translation>%1, von einem anderen Programm belegt</translation>
    </message>
    <message>
        <source>not offered by this desktop</source>
        <translation>von dieser Arbeitsumgebung nicht angeboten</translation>
    </message>
    <message>
        <source>System-wide Shortcut (%1)...</source>
        <translation>Systemweites Tastenkürzel (%1)...</translation>
    </message>
    <message>
        <source>OpenDocument text</source>
        <translation>OpenDocument-Text</translation>
    </message>
    <message>
        <source>OpenDocument spreadsheet</source>
        <translation>OpenDocument-Tabelle</translation>
    </message>
    <message>
        <source>OpenDocument presentation</source>
        <translation>OpenDocument-Präsentation</translation>
    </message>
    <message>
        <source>Word document</source>
        <translation>Word-Dokument</translation>
    </message>
    <message>
        <source>Excel workbook</source>
        <translation>Excel-Arbeitsmappe</translation>
    </message>
    <message>
        <source>PowerPoint presentation</source>
        <translation>PowerPoint-Präsentation</translation>
    </message>
    <message>
        <source>web page</source>
        <translation>Webseite</translation>
    </message>
    <message>
        <source>RTF document</source>
        <translation>RTF-Dokument</translation>
    </message>
    <message>
        <source>Close the Document</source>
        <translation>Dokument schließen</translation>
    </message>
    <message>
        <source>document</source>
        <translation>Dokument</translation>
    </message>
    <message>
        <source>Documents and text files (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf *.txt *.text *.md *.csv *.srt);;Documents (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf);;</source>
        <translation>Dokumente und Textdateien (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf *.txt *.text *.md *.csv *.srt);;Dokumente (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf);;</translation>
    </message>
    <message>
        <source>The document is larger than %1 MiB, more than the program translates.</source>
        <translation>Das Dokument ist größer als %1 MiB, mehr als das Programm übersetzt.</translation>
    </message>
    <message>
        <source>Reading the document &quot;%1&quot;...</source>
        <translation>Dokument „%1“ wird gelesen...</translation>
    </message>
    <message>
        <source>Translating the document: step %1 of %2</source>
        <translation>Dokument wird übersetzt: Schritt %1 von %2</translation>
    </message>
    <message>
        <source>The document was translated as &quot;%1&quot;; the list now shows &quot;%2&quot;. Save the translation as &quot;%1&quot;?</source>
        <translation>Das Dokument wurde als „%1“ übersetzt; die Liste zeigt jetzt „%2“. Die Übersetzung als „%1“ speichern?</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Save the translated document</source>
        <translation>Übersetztes Dokument speichern</translation>
    </message>
    <message>
        <source>Open a document or text file</source>
        <translation>Dokument oder Textdatei öffnen</translation>
    </message>
    <message>
        <source>The autostart entry %1 is not a regular file of at most 64 KiB; Tolkoran leaves it as it is.</source>
        <translation>Der Autostart-Eintrag %1 ist keine normale Datei von höchstens 64 KiB; Tolkoran lässt ihn unverändert.</translation>
    </message>
    <message>
        <source>There is no translation to save yet: press Translate first.</source>
        <translation>Es gibt noch keine Übersetzung zum Speichern: Drücken Sie zuerst „Übersetzen“.</translation>
    </message>
    <message>
        <source>Stopping after piece %1 of %2</source>
        <translation>Halte nach Teil %1 von %2 an</translation>
    </message>
    <message>
        <source>Translating: piece %1 of %2 (Translate again stops)</source>
        <translation>Übersetze: Teil %1 von %2 (erneut „Übersetzen“ hält an)</translation>
    </message>
    <message>
        <source>The service&apos;s answer holds no translation.</source>
        <translation>Die Antwort des Dienstes enthält keine Übersetzung.</translation>
    </message>
    <message>
        <source>The service answered %1.</source>
        <translation>Der Dienst antwortete %1.</translation>
    </message>
    <message>
        <source>Tolkoran</source>
        <translation>Tolkoran</translation>
    </message>
    <message>
        <source>Tolkoran %1, by %2</source>
        <translation>Tolkoran %1, von %2</translation>
    </message>
    <message>
        <source>Licence: none published yet; all rights are reserved by its authors.</source>
        <translation>Lizenz: noch keine veröffentlicht; alle Rechte liegen bei den Autoren.</translation>
    </message>
    <message>
        <source>Swap the languages</source>
        <translation>Sprachen tauschen</translation>
    </message>
    <message>
        <source>Take the offered pair</source>
        <translation>Angebotenes Paar übernehmen</translation>
    </message>
    <message>
        <source>The list has no pair the other way round from %1; nothing was changed.</source>
        <translation>Die Liste hat kein umgekehrtes Paar zu %1; nichts wurde geändert.</translation>
    </message>
    <message>
        <source>The translation service is not answering now, so the engines in use are not known.</source>
        <translation>Der Übersetzungsdienst antwortet gerade nicht, daher sind die verwendeten Übersetzer nicht bekannt.</translation>
    </message>
    <message>
        <source>No engine can translate on this computer yet.</source>
        <translation>Auf diesem Computer kann noch kein Übersetzer übersetzen.</translation>
    </message>
    <message>
        <source>Translating with:</source>
        <translation>Übersetzt wird mit:</translation>
    </message>
    <message>
        <source>Translation Servers...</source>
        <translation>Übersetzungsserver...</translation>
    </message>
    <message>
        <source>Read Aloud</source>
        <translation>Vorlesen</translation>
    </message>
    <message>
        <source>Stop Reading</source>
        <translation>Vorlesen beenden</translation>
        <source>Translate a Screen Area</source>
        <translation>Bildschirmbereich übersetzen</translation>
    </message>
    <message>
        <source>The screen cannot be captured: %1</source>
        <translation>Der Bildschirm kann nicht aufgenommen werden: %1</translation>
    </message>
    <message>
        <source>the screenshot portal&apos;s picture cannot be read.</source>
        <translation>das Bild des Bildschirmfoto-Portals kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>no text was found in the screen area.</source>
        <translation>im Bildschirmbereich wurde kein Text gefunden.</translation>
    </message>
    <message>
        <source>Text in this pair&apos;s source language cannot be read from the screen: its recognition data is not installed.

Install the package %1 and try again.</source>
        <translation>Text in der Ausgangssprache dieses Paares kann nicht vom Bildschirm gelesen werden: Die Erkennungsdaten sind nicht installiert.

Installieren Sie das Paket %1 und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The text in the screen area could not be read: %1</source>
        <translation>Der Text im Bildschirmbereich konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The screen cannot be captured here: this window system lets the program take no picture of it.</source>
        <translation>Der Bildschirm kann hier nicht aufgenommen werden: Dieses Fenstersystem erlaubt dem Programm kein Bild davon.</translation>
    </message>
    <message>
        <source>Translate a screen area</source>
        <translation>Einen Bildschirmbereich übersetzen</translation>
    </message>
    <message>
        <source>Screen Area Shortcut (%1)...</source>
        <translation>Tastenkürzel für Bildschirmbereich (%1)...</translation>
    </message>
    <message>
        <source>Press the keys that freeze the screen to translate an area of it from any program (Clear switches the shortcut off):</source>
        <translation>Drücken Sie die Tasten, die aus jedem Programm heraus den Bildschirm anhalten, um einen Bereich davon zu übersetzen (Leeren schaltet das Tastenkürzel aus):</translation>
    </message>
</context>
<context>
    <name>tolkoran::GlobalShortcut</name>
    <message>
        <source>This desktop offers programs no system-wide shortcut; bind &quot;%1&quot; to a key in its keyboard settings.</source>
        <translation>Diese Arbeitsumgebung bietet Programmen kein systemweites Tastenkürzel an; legen Sie „%1“ in ihren Tastatureinstellungen auf eine Taste.</translation>
    </message>
    <message>
        <source>The key %1 is not on this keyboard.</source>
        <translation>Die Taste %1 gibt es auf dieser Tastatur nicht.</translation>
    </message>
    <message>
        <source>The shortcut %1 is used by another program.</source>
        <translation>Das Tastenkürzel %1 wird von einem anderen Programm verwendet.</translation>
    </message>
</context>
<context>
    <name>tolkoran::OcrClient</name>
    <message>
        <source>the text recognition took too long and was stopped.</source>
        <translation>die Texterkennung dauerte zu lange und wurde abgebrochen.</translation>
    </message>
    <message>
        <source>the text recognition helper %1 could not be started: %2</source>
        <translation>das Texterkennungsprogramm %1 konnte nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>the text recognition helper stopped unexpectedly; it will be started again next time.</source>
        <translation>das Texterkennungsprogramm wurde unerwartet beendet; es wird beim nächsten Mal neu gestartet.</translation>
    </message>
</context>
<context>
    <name>tolkoran::PickText</name>
    <message>
        <source>the selection is empty</source>
        <translation>die Auswahl ist leer</translation>
    </message>
    <message>
        <source>the clipboard is empty</source>
        <translation>die Zwischenablage ist leer</translation>
    </message>
    <message>
        <source>the selection holds no text</source>
        <translation>die Auswahl enthält keinen Text</translation>
    </message>
    <message>
        <source>the clipboard holds no text</source>
        <translation>die Zwischenablage enthält keinen Text</translation>
    </message>
    <message>
        <source>the selection was not handed over in time</source>
        <translation>die Auswahl wurde nicht rechtzeitig übergeben</translation>
    </message>
    <message>
        <source>the clipboard was not handed over in time</source>
        <translation>die Zwischenablage wurde nicht rechtzeitig übergeben</translation>
    </message>
    <message>
        <source>the selection was not handed over (%1)</source>
        <translation>die Auswahl wurde nicht übergeben (%1)</translation>
    </message>
    <message>
        <source>the clipboard was not handed over (%1)</source>
        <translation>die Zwischenablage wurde nicht übergeben (%1)</translation>
    </message>
    <message>
        <source>wl-paste from wl-clipboard is not installed</source>
        <translation>wl-paste aus wl-clipboard ist nicht installiert</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>the selection and the clipboard are empty.</source>
        <translation>die Auswahl und die Zwischenablage sind leer.</translation>
    </message>
    <message>
        <source>the selection and the clipboard hold no text.</source>
        <translation>die Auswahl und die Zwischenablage enthalten keinen Text.</translation>
    </message>
    <message>
        <source>%1 and %2.</source>
        <translation>%1 und %2.</translation>
    </message>
</context>
<context>
    <name>tolkoran::PortalShortcut</name>
    <message>
        <source>the desktop made no shortcut session</source>
        <translation>die Arbeitsumgebung hat keine Sitzung für Tastenkürzel angelegt</translation>
    </message>
    <message>
        <source>Translate the selection</source>
        <translation>Die Auswahl übersetzen</translation>
    </message>
    <message>
        <source>The desktop did not give Tolkoran its shortcut.</source>
        <translation>Die Arbeitsumgebung hat Tolkoran sein Tastenkürzel nicht gegeben.</translation>
    </message>
    <message>
        <source>the desktop refused the shortcut</source>
        <translation>die Arbeitsumgebung hat das Tastenkürzel abgelehnt</translation>
    </message>
    <message>
        <source>The desktop gave the shortcut %1.</source>
        <translation>Die Arbeitsumgebung hat das Tastenkürzel %1 vergeben.</translation>
    </message>
    <message>
        <source>The system-wide shortcut could not be set up (%1).</source>
        <translation>Das systemweite Tastenkürzel konnte nicht eingerichtet werden (%1).</translation>
    </message>
</context>
<context>
    <name>tolkoran::ProgramSettings</name>
    <message>
        <source>The settings file %1 cannot be read; Tolkoran uses its default settings.</source>
        <translation>Die Einstellungsdatei %1 kann nicht gelesen werden; Tolkoran verwendet seine Standardeinstellungen.</translation>
    </message>
    <message>
        <source>The settings file %1 names no usable shortcut (&quot;%2&quot;); Tolkoran uses its default settings.</source>
        <translation>Die Einstellungsdatei %1 nennt kein verwendbares Tastenkürzel („%2“); Tolkoran verwendet seine Standardeinstellungen.</translation>
    </message>
    <message>
        <source>The folder of %1 could not be made.</source>
        <translation>Der Ordner von %1 konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The damaged settings file %1 could not be moved aside.</source>
        <translation>Die beschädigte Einstellungsdatei %1 konnte nicht beiseitegelegt werden.</translation>
    </message>
    <message>
        <source>The settings could not be written to %1.</source>
        <translation>Die Einstellungen konnten nicht in %1 geschrieben werden.</translation>
    </message>
    <message>
        <source>A modifier key alone cannot be a shortcut: press it together with another key.</source>
        <translation>Eine Umschalttaste allein kann kein Tastenkürzel sein: Drücken Sie sie zusammen mit einer anderen Taste.</translation>
    </message>
    <message>
        <source>%1 without Ctrl, Alt or Super would be taken from every other program: choose a combination with one of them.</source>
        <translation>%1 ohne Strg, Alt oder Super würde allen anderen Programmen weggenommen: Wählen Sie eine Kombination mit einer dieser Tasten.</translation>
    </message>
    <message>
        <source>The settings file %1 is not a regular file of at most %2 KiB; Tolkoran uses its default settings and leaves the file as it is.</source>
        <translation>Die Einstellungsdatei %1 ist keine normale Datei von höchstens %2 KiB; Tolkoran verwendet seine Standardeinstellungen und lässt die Datei unverändert.</translation>
    </message>
    <message>
        <source>The settings file %1 is not a regular file of at most %2 KiB; it is left as it is, and the settings were not saved.</source>
        <translation>Die Einstellungsdatei %1 ist keine normale Datei von höchstens %2 KiB; sie bleibt unverändert, und die Einstellungen wurden nicht gespeichert.</translation>
    </message>
</context>
<context>
    <name>tolkoran::ScreenshotPortal</name>
    <message>
        <source>the desktop&apos;s screenshot portal did not answer.</source>
        <translation>das Bildschirmfoto-Portal der Arbeitsumgebung hat nicht geantwortet.</translation>
    </message>
    <message>
        <source>no session bus answers, so no screenshot portal either.</source>
        <translation>kein Sitzungsbus antwortet und damit auch kein Bildschirmfoto-Portal.</translation>
    </message>
    <message>
        <source>no screenshot portal answers on this desktop (xdg-desktop-portal with a back end such as xdg-desktop-portal-wlr or xdg-desktop-portal-gnome).</source>
        <translation>auf dieser Arbeitsumgebung antwortet kein Bildschirmfoto-Portal (xdg-desktop-portal mit einem Backend wie xdg-desktop-portal-wlr oder xdg-desktop-portal-gnome).</translation>
    </message>
    <message>
        <source>the screenshot portal refused: %1</source>
        <translation>das Bildschirmfoto-Portal hat abgelehnt: %1</translation>
    </message>
    <message>
        <source>the desktop did not give a picture of the screen.</source>
        <translation>die Arbeitsumgebung hat kein Bild des Bildschirms geliefert.</translation>
    </message>
    <message>
        <source>the screenshot portal&apos;s picture cannot be read.</source>
        <translation>das Bild des Bildschirmfoto-Portals kann nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>tolkoran::ui::Application</name>
    <message>
        <source>Press Ok to ignore and risk data corruption.</source>
        <translation>Drücken Sie OK, um den Fehler zu übergehen und eine Beschädigung der Daten zu riskieren.</translation>
    </message>
    <message>
        <source>Press Cancel to kill the program.</source>
        <translation>Drücken Sie Abbrechen, um das Programm zu beenden.</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>tolkoran::ui::PairMarks</name>
    <message>
        <source>Words only, from %1</source>
        <translation>Nur Wörter, aus %1</translation>
    </message>
    <message>
        <source>Its translation server cannot be used now</source>
        <translation>Sein Übersetzungsserver ist gerade nicht nutzbar</translation>
    </message>
    <message>
        <source>Needs a translation server</source>
        <translation>Braucht einen Übersetzungsserver</translation>
    </message>
    <message>
        <source>Apertium, on this computer</source>
        <translation>Apertium, auf diesem Computer</translation>
    </message>
    <message>
        <source>OpenCC, on this computer</source>
        <translation>OpenCC, auf diesem Computer</translation>
    </message>
    <message>
        <source>The dictionary %1, on this computer</source>
        <translation>Das Wörterbuch %1, auf diesem Computer</translation>
    </message>
    <message>
        <source>The translation server %1</source>
        <translation>Der Übersetzungsserver %1</translation>
    </message>
</context>
<context>
    <name>tolkoran::ui::Reader</name>
    <message>
        <source>Reading aloud needs the desktop&apos;s speech service through Qt: install the package qt6-speech-speechd-plugin.</source>
        <translation>Zum Vorlesen braucht Qt den Sprachdienst des Desktops: Installieren Sie das Paket qt6-speech-speechd-plugin.</translation>
    </message>
    <message>
        <source>Reading aloud needs the speech service: install the package speech-dispatcher.</source>
        <translation>Zum Vorlesen wird der Sprachdienst gebraucht: Installieren Sie das Paket speech-dispatcher.</translation>
    </message>
    <message>
        <source>No voice of the speech service reads %1: install the package speech-dispatcher-espeak-ng.</source>
        <translation>Keine Stimme des Sprachdienstes liest %1: Installieren Sie das Paket speech-dispatcher-espeak-ng.</translation>
    </message>
</context>
<context>
    <name>tolkoran::ui::ServersDialog</name>
    <message>
        <source>Translation Servers</source>
        <translation>Übersetzungsserver</translation>
    </message>
    <message>
        <source>The servers in %1, asked in this order for the pairs this computer cannot translate. The translation service reads the file when it starts.</source>
        <translation>Die Server in %1, in dieser Reihenfolge gefragt für die Paare, die dieser Computer nicht übersetzen kann. Der Übersetzungsdienst liest die Datei bei seinem Start.</translation>
    </message>
    <message>
        <source>Translation servers</source>
        <translation>Übersetzungsserver</translation>
    </message>
    <message>
        <source>&amp;Kind:</source>
        <translation>A&amp;rt:</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Adresse:</translation>
    </message>
    <message>
        <source>API ke&amp;y:</source>
        <translation>API-&amp;Schlüssel:</translation>
    </message>
    <message>
        <source>A&amp;dd</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>&amp;Check</source>
        <translation>&amp;Prüfen</translation>
    </message>
    <message>
        <source>%1 cannot be read; it is left as it is.</source>
        <translation>%1 kann nicht gelesen werden; die Datei bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>%1 is not a settings file (line %2); it is left as it is.</source>
        <translation>%1 ist keine Einstellungsdatei (Zeile %2); die Datei bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an http:// or https:// address.</source>
        <translation>„%1“ ist keine http://- oder https://-Adresse.</translation>
    </message>
    <message>
        <source>Added %1; OK saves it.</source>
        <translation>%1 hinzugefügt; OK speichert es.</translation>
    </message>
    <message>
        <source>Asking %1 for its pairs...</source>
        <translation>Frage %1 nach seinen Paaren...</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2</source>
        <translation>%1 ist nicht nutzbar: %2</translation>
    </message>
    <message>
        <source>%1 lists no pairs.</source>
        <translation>%1 nennt keine Paare.</translation>
    </message>
    <message>
        <source>%1 offers %2 pairs: %3</source>
        <translation>%1 bietet %2 Paare: %3</translation>
    </message>
    <message>
        <source>%1 was not read, so it is not written over.</source>
        <translation>%1 wurde nicht gelesen und wird daher nicht überschrieben.</translation>
    </message>
    <message>
        <source>The folder of %1 cannot be made.</source>
        <translation>Der Ordner von %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
</TS>
