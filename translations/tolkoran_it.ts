<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>LangPair</name>
    <message>
        <source>Arabic to English</source>
        <translation>Da arabo a inglese</translation>
    </message>
    <message>
        <source>Chinese to English</source>
        <translation>Da cinese a inglese</translation>
    </message>
    <message>
        <source>Chinese (Simplified to Traditional)</source>
        <translation>Cinese (da semplificato a tradizionale)</translation>
    </message>
    <message>
        <source>Chinese (Traditional to Simplified)</source>
        <translation>Cinese (da tradizionale a semplificato)</translation>
    </message>
    <message>
        <source>Dutch to English</source>
        <translation>Da olandese a inglese</translation>
    </message>
    <message>
        <source>English to Arabic</source>
        <translation>Da inglese ad arabo</translation>
    </message>
    <message>
        <source>English to Chinese (Simplified)</source>
        <translation>Da inglese a cinese (semplificato)</translation>
    </message>
    <message>
        <source>English to Chinese (Traditional)</source>
        <translation>Da inglese a cinese (tradizionale)</translation>
    </message>
    <message>
        <source>English to Dutch</source>
        <translation>Da inglese a olandese</translation>
    </message>
    <message>
        <source>English to French</source>
        <translation>Da inglese a francese</translation>
    </message>
    <message>
        <source>English to German</source>
        <translation>Da inglese a tedesco</translation>
    </message>
    <message>
        <source>English to Greek</source>
        <translation>Da inglese a greco</translation>
    </message>
    <message>
        <source>English to Italian</source>
        <translation>Da inglese a italiano</translation>
    </message>
    <message>
        <source>English to Japanese</source>
        <translation>Da inglese a giapponese</translation>
    </message>
    <message>
        <source>English to Korean</source>
        <translation>Da inglese a coreano</translation>
    </message>
    <message>
        <source>English to Portuguese</source>
        <translation>Da inglese a portoghese</translation>
    </message>
    <message>
        <source>English to Russian</source>
        <translation>Da inglese a russo</translation>
    </message>
    <message>
        <source>English to Spanish</source>
        <translation>Da inglese a spagnolo</translation>
    </message>
    <message>
        <source>French to English</source>
        <translation>Da francese a inglese</translation>
    </message>
    <message>
        <source>French to German</source>
        <translation>Da francese a tedesco</translation>
    </message>
    <message>
        <source>German to English</source>
        <translation>Da tedesco a inglese</translation>
    </message>
    <message>
        <source>German to French</source>
        <translation>Da tedesco a francese</translation>
    </message>
    <message>
        <source>Greek to English</source>
        <translation>Da greco a inglese</translation>
    </message>
    <message>
        <source>Italian to English</source>
        <translation>Da italiano a inglese</translation>
    </message>
    <message>
        <source>Japanese to English</source>
        <translation>Da giapponese a inglese</translation>
    </message>
    <message>
        <source>Korean to English</source>
        <translation>Da coreano a inglese</translation>
    </message>
    <message>
        <source>Portuguese to English</source>
        <translation>Da portoghese a inglese</translation>
    </message>
    <message>
        <source>Russian to English</source>
        <translation>Da russo a inglese</translation>
    </message>
    <message>
        <source>Spanish to English</source>
        <translation>Da spagnolo a inglese</translation>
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
        <translation>Tolkoran (basato su Google :)</translation>
    </message>
    <message>
        <source>Put your text in the box below and press &quot;Translate&quot;</source>
        <translation>Inserisci il testo nella casella qui sotto e premi «Traduci»</translation>
    </message>
    <message>
        <source>&amp;Translate</source>
        <translation>&amp;Traduci</translation>
    </message>
    <message>
        <source>&amp;Open file storage...</source>
        <translation>&amp;Apri archivio file...</translation>
    </message>
    <message>
        <source>&amp;Save file storage...</source>
        <translation>&amp;Salva archivio file...</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>Opzioni...</translation>
    </message>
    <message>
        <source>Set Vertical Split</source>
        <translation>Divisione verticale</translation>
    </message>
    <message>
        <source>Set Horizontal Split</source>
        <translation>Divisione orizzontale</translation>
    </message>
    <message>
        <source>&amp;Run with Windows starts (MS-Windows)</source>
        <translation>&amp;Esegui all&apos;avvio di Windows (MS-Windows)</translation>
    </message>
    <message>
        <source>&amp;Reset Position and Size</source>
        <translation>&amp;Ripristina posizione e dimensioni</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Show Program</source>
        <translation>Mostra programma</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aiuto</translation>
    </message>
    <message>
        <source>Tolkoran - by %1</source>
        <translation>Tolkoran - di %1</translation>
    </message>
    <message>
        <source>Tolkoran, by %1<byte value="xd"/>Go to =&gt; &quot;%2&quot;</source>
        <translation>Tolkoran, di %1<byte value="xd"/>Vai a =&gt; «%2»</translation>
    </message>
    <message>
        <source>Not available yet!</source>
        <translation>Non ancora disponibile!</translation>
    </message>
    <message>
        <source>Do you want reset position and size of window?</source>
        <translation>Vuoi ripristinare la posizione e le dimensioni della finestra?</translation>
    </message>
    <message>
        <source>The start-up entry could not be changed.</source>
        <translation>Impossibile modificare la voce di avvio automatico.</translation>
    </message>
    <message>
        <source>Text to translate</source>
        <translation>Testo da tradurre</translation>
    </message>
    <message>
        <source>Write or paste the text here. Translate, or Enter, sends it for translation.</source>
        <translation>Scrivi o incolla qui il testo. «Traduci», o Invio, lo invia per la traduzione.</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Traduzione</translation>
    </message>
    <message>
        <source>The translation appears here when it arrives. It can be edited.</source>
        <translation>La traduzione appare qui quando arriva. Si può modificare.</translation>
    </message>
    <message>
        <source>Language pair</source>
        <translation>Coppia di lingue</translation>
    </message>
    <message>
        <source>The languages to translate from and to.</source>
        <translation>Le lingue di partenza e di arrivo.</translation>
    </message>
    <message>
        <source>Translates the text to translate with the chosen language pair.</source>
        <translation>Traduce il testo con la coppia di lingue scelta.</translation>
    </message>
    <message>
        <source>Not available yet.</source>
        <translation>Non ancora disponibile.</translation>
    </message>
    <message>
        <source>Opens the options menu: window position and size, start with the session, editor layout.</source>
        <translation>Apre il menu delle opzioni: posizione e dimensioni della finestra, avvio con la sessione, disposizione degli editor.</translation>
    </message>
    <message>
        <source>Translates text between 29 language pairs. F1 shows About, Ctrl+Q ends the program.</source>
        <translation>Traduce testi tra 29 coppie di lingue. F1 mostra «Informazioni», Ctrl+Q chiude il programma.</translation>
    </message>
    <message>
        <source>Translation: %1</source>
        <translation>Traduzione: %1</translation>
    </message>
    <message>
        <source>The service address &quot;%1&quot; is not usable.</source>
        <translation>L&apos;indirizzo del servizio «%1» non è utilizzabile.</translation>
    </message>
    <message>
        <source>Some error when getting data from Internet. Please check you connection</source>
        <translation>Errore durante il recupero dei dati da Internet. Controlla la connessione</translation>
    </message>
</context>
<context>
    <name>tolkoran::ui::Application</name>
    <message>
        <source>Press Ok to ignore and risk data corruption.</source>
        <translation>Premere OK per ignorare l&apos;errore, a rischio di danneggiare i dati.</translation>
    </message>
    <message>
        <source>Press Cancel to kill the program.</source>
        <translation>Premere Annulla per terminare il programma.</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Errore sconosciuto</translation>
    </message>
</context>
</TS>
