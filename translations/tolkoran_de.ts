<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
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
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>TfrMain</name>
    <message>
        <source>Tolkoran (Powered by Google :)</source>
        <translation>Tolkoran (unterstützt von Google :)</translation>
    </message>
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
        <source>Tolkoran, by %1<byte value="xd"/>Go to =&gt; &quot;%2&quot;</source>
        <translation>Tolkoran, von %1<byte value="xd"/>Gehe zu =&gt; „%2“</translation>
    </message>
    <message>
        <source>Not available yet!</source>
        <translation>Noch nicht verfügbar!</translation>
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
        <source>Not available yet.</source>
        <translation>Noch nicht verfügbar.</translation>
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
</TS>
