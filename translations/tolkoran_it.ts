<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>Failure</name>
    <message>
        <source>This computer could not translate the text.</source>
        <translation>Questo computer non è riuscito a tradurre il testo.</translation>
    </message>
    <message>
        <source>Tolkoran&apos;s translation service on this computer did not answer.</source>
        <translation>Il servizio di traduzione di Tolkoran su questo computer non ha risposto.</translation>
    </message>
    <message>
        <source>%1 cannot be translated on this computer.</source>
        <translation>%1 non può essere tradotto su questo computer.</translation>
    </message>
    <message>
        <source>Installing %1 from Debian brings it; or add a translation server that offers the pair with Options → Translation Servers... (kept in %2).</source>
        <translation>Installare %1 da Debian lo porta; oppure aggiungere un server di traduzione che offra la coppia con Opzioni → Server di traduzione... (salvato in %2).</translation>
    </message>
    <message>
        <source>Debian has no package for it: add a translation server that offers the pair with Options → Translation Servers... (kept in %1).</source>
        <translation>Debian non ha alcun pacchetto per questo: aggiungere un server di traduzione che offra la coppia con Opzioni → Server di traduzione... (salvato in %1).</translation>
    </message>
</context>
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
    <name>Language</name>
    <message>
        <source>Arabic</source>
        <translation>arabo</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>cinese</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>olandese</translation>
    </message>
    <message>
        <source>English</source>
        <translation>inglese</translation>
    </message>
    <message>
        <source>French</source>
        <translation>francese</translation>
    </message>
    <message>
        <source>German</source>
        <translation>tedesco</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>greco</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>italiano</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>giapponese</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>coreano</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>portoghese</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>russo</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>spagnolo</translation>
    </message>
    <message>
        <source>This looks like %1: Ctrl+L for %2</source>
        <translation>Sembra %1: Ctrl+L per %2</translation>
    </message>
    <message>
        <source>Translated as %1: %2</source>
        <translation>Tradotto come %1: %2</translation>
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
        <translation>La connessione a %1 è stata rifiutata.</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; was not found.</source>
        <translation>Il nome «%1» non è stato trovato.</translation>
    </message>
    <message>
        <source>The connection to %1 failed: %2.</source>
        <translation>La connessione a %1 non è riuscita: %2.</translation>
    </message>
    <message>
        <source>The connection to %1 closed before the answer was complete.</source>
        <translation>La connessione a %1 si è chiusa prima che la risposta fosse completa.</translation>
    </message>
    <message>
        <source>The answer from %1 cannot be read: %2.</source>
        <translation>Impossibile leggere la risposta di %1: %2.</translation>
    </message>
    <message>
        <source>The request cannot be sent: %1.</source>
        <translation>Impossibile inviare la richiesta: %1.</translation>
    </message>
    <message>
        <source>No complete answer came from %1 within the time limit of %2.</source>
        <translation>Nessuna risposta completa è arrivata da %1 entro il limite di tempo di %2.</translation>
    </message>
    <message>
        <source>The connection to %1 could not be established.</source>
        <translation>Impossibile stabilire la connessione a %1.</translation>
    </message>
</context>
<context>
    <name>TfrMain</name>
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
    <message>
        <source>Opens a text file into the text to translate.</source>
        <translation>Apre un file di testo come testo da tradurre.</translation>
    </message>
    <message>
        <source>Saves the translation to a text file.</source>
        <translation>Salva la traduzione in un file di testo.</translation>
    </message>
    <message>
        <source>The file is not text: it holds NUL characters.</source>
        <translation>Il file non è testo: contiene caratteri NUL.</translation>
    </message>
    <message>
        <source>The file is not text: it holds NUL bytes.</source>
        <translation>Il file non è testo: contiene byte NUL.</translation>
    </message>
    <message>
        <source>The file starts as UTF-8 but is not valid UTF-8.</source>
        <translation>Il file inizia come UTF-8 ma non è UTF-8 valido.</translation>
    </message>
    <message>
        <source>The file is not text in an encoding the program recognises.</source>
        <translation>Il file non è testo in una codifica che il programma riconosce.</translation>
    </message>
    <message>
        <source>Text files (*.txt *.text *.md *.csv *.srt);;All files (*)</source>
        <translation>File di testo (*.txt *.text *.md *.csv *.srt);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>The file is larger than %1 MiB, more than the program opens.</source>
        <translation>Il file supera %1 MiB, più di quanto il programma apra.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be opened.

%2</source>
        <translation>Impossibile aprire il file «%1».

%2</translation>
    </message>
    <message>
        <source>%1 (%2) - %3</source>
        <translation>%1 (%2) - %3</translation>
    </message>
    <message>
        <source>The file starts as %1 but cannot be read as %1.</source>
        <translation>Il file inizia come %1 ma non può essere letto come %1.</translation>
    </message>
    <message>
        <source>translation</source>
        <translation>traduzione</translation>
    </message>
    <message>
        <source>Save the translation</source>
        <translation>Salva la traduzione</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be saved.

%2</source>
        <translation>Impossibile salvare il file «%1».

%2</translation>
    </message>
    <message>
        <source>Partial translation: %1 of %2 pieces</source>
        <translation>Traduzione parziale: %1 parti su %2</translation>
    </message>
    <message>
        <source>System-wide Shortcut</source>
        <translation>Scorciatoia globale</translation>
    </message>
    <message>
        <source>Press the keys that translate the selected text from any program (Clear switches the shortcut off):</source>
        <translation>Premi i tasti che traducono il testo selezionato da qualsiasi programma (Cancella disattiva la scorciatoia):</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Cancella</translation>
    </message>
    <message>
        <source>Nothing to translate: %1</source>
        <translation>Niente da tradurre: %1</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Disattivata</translation>
    </message>
    <message>
        <source>%1, waiting for the desktop</source>
        <translation>%1, in attesa del desktop</translation>
    </message>
    <message>
        <source>%1, used by another program</source>
        <translation>%1, usata da un altro programma</translation>
    </message>
    <message>
        <source>not offered by this desktop</source>
        <translation>non offerta da questo desktop</translation>
    </message>
    <message>
        <source>System-wide Shortcut (%1)...</source>
        <translation>Scorciatoia globale (%1)...</translation>
    </message>
    <message>
        <source>OpenDocument text</source>
        <translation>Testo OpenDocument</translation>
    </message>
    <message>
        <source>OpenDocument spreadsheet</source>
        <translation>Foglio di calcolo OpenDocument</translation>
    </message>
    <message>
        <source>OpenDocument presentation</source>
        <translation>Presentazione OpenDocument</translation>
    </message>
    <message>
        <source>Word document</source>
        <translation>Documento Word</translation>
    </message>
    <message>
        <source>Excel workbook</source>
        <translation>Cartella di lavoro Excel</translation>
    </message>
    <message>
        <source>PowerPoint presentation</source>
        <translation>Presentazione PowerPoint</translation>
    </message>
    <message>
        <source>web page</source>
        <translation>pagina web</translation>
    </message>
    <message>
        <source>RTF document</source>
        <translation>Documento RTF</translation>
    </message>
    <message>
        <source>Close the Document</source>
        <translation>Chiudi il documento</translation>
    </message>
    <message>
        <source>document</source>
        <translation>documento</translation>
    </message>
    <message>
        <source>Documents and text files (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf *.txt *.text *.md *.csv *.srt);;Documents (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf);;</source>
        <translation>Documenti e file di testo (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf *.txt *.text *.md *.csv *.srt);;Documenti (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf);;</translation>
    </message>
    <message>
        <source>The document is larger than %1 MiB, more than the program translates.</source>
        <translation>Il documento supera %1 MiB, più di quanto il programma traduca.</translation>
    </message>
    <message>
        <source>Reading the document &quot;%1&quot;...</source>
        <translation>Lettura del documento «%1»...</translation>
    </message>
    <message>
        <source>Translating the document: step %1 of %2</source>
        <translation>Traduzione del documento: passo %1 di %2</translation>
    </message>
    <message>
        <source>The document was translated as &quot;%1&quot;; the list now shows &quot;%2&quot;. Save the translation as &quot;%1&quot;?</source>
        <translation>Il documento è stato tradotto come «%1»; l&apos;elenco ora mostra «%2». Salvare la traduzione come «%1»?</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tutti i file (*)</translation>
    </message>
    <message>
        <source>Save the translated document</source>
        <translation>Salva il documento tradotto</translation>
    </message>
    <message>
        <source>Open a document or text file</source>
        <translation>Apri un documento o un file di testo</translation>
    </message>
    <message>
        <source>The autostart entry %1 is not a regular file of at most 64 KiB; Tolkoran leaves it as it is.</source>
        <translation>La voce di avvio automatico %1 non è un file normale di al massimo 64 KiB; Tolkoran la lascia com’è.</translation>
    </message>
    <message>
        <source>There is no translation to save yet: press Translate first.</source>
        <translation>Non c’è ancora nessuna traduzione da salvare: premere prima Traduci.</translation>
    </message>
    <message>
        <source>Stopping after piece %1 of %2</source>
        <translation>Arresto dopo la parte %1 di %2</translation>
    </message>
    <message>
        <source>Translating: piece %1 of %2 (Translate again stops)</source>
        <translation>Traduzione: parte %1 di %2 (Traduci di nuovo la ferma)</translation>
    </message>
    <message>
        <source>The service&apos;s answer holds no translation.</source>
        <translation>La risposta del servizio non contiene alcuna traduzione.</translation>
    </message>
    <message>
        <source>The service answered %1.</source>
        <translation>Il servizio ha risposto %1.</translation>
    </message>
    <message>
        <source>Tolkoran</source>
        <translation>Tolkoran</translation>
    </message>
    <message>
        <source>Tolkoran %1, by %2</source>
        <translation>Tolkoran %1, di %2</translation>
    </message>
    <message>
        <source>Licence: none published yet; all rights are reserved by its authors.</source>
        <translation>Licenza: nessuna ancora pubblicata; tutti i diritti sono riservati ai suoi autori.</translation>
    </message>
    <message>
        <source>Swap the languages</source>
        <translation>Scambia le lingue</translation>
    </message>
    <message>
        <source>Take the offered pair</source>
        <translation>Usa la coppia proposta</translation>
    </message>
    <message>
        <source>The list has no pair the other way round from %1; nothing was changed.</source>
        <translation>L’elenco non ha la coppia inversa di %1; non è stato cambiato nulla.</translation>
    </message>
    <message>
        <source>The translation service is not answering now, so the engines in use are not known.</source>
        <translation>Il servizio di traduzione non risponde ora, quindi i motori in uso non sono noti.</translation>
    </message>
    <message>
        <source>No engine can translate on this computer yet.</source>
        <translation>Nessun motore può ancora tradurre su questo computer.</translation>
    </message>
    <message>
        <source>Translating with:</source>
        <translation>Si traduce con:</translation>
    </message>
    <message>
        <source>Translation Servers...</source>
        <translation>Server di traduzione...</translation>
    </message>
    <message>
        <source>Read Aloud</source>
        <translation>Leggi ad alta voce</translation>
    </message>
    <message>
        <source>Stop Reading</source>
        <translation>Interrompi la lettura</translation>
        <source>Translate a Screen Area</source>
        <translation>Traduci un&apos;area dello schermo</translation>
    </message>
    <message>
        <source>The screen cannot be captured: %1</source>
        <translation>Impossibile catturare lo schermo: %1</translation>
    </message>
    <message>
        <source>the screenshot portal&apos;s picture cannot be read.</source>
        <translation>non è possibile leggere l&apos;immagine del portale delle schermate.</translation>
    </message>
    <message>
        <source>no text was found in the screen area.</source>
        <translation>nell&apos;area dello schermo non è stato trovato alcun testo.</translation>
    </message>
    <message>
        <source>Text in this pair&apos;s source language cannot be read from the screen: its recognition data is not installed.

Install the package %1 and try again.</source>
        <translation>Il testo nella lingua di origine di questa coppia non può essere letto dallo schermo: i suoi dati di riconoscimento non sono installati.

Installa il pacchetto %1 e riprova.</translation>
    </message>
    <message>
        <source>The text in the screen area could not be read: %1</source>
        <translation>Non è stato possibile leggere il testo nell&apos;area dello schermo: %1</translation>
    </message>
    <message>
        <source>The screen cannot be captured here: this window system lets the program take no picture of it.</source>
        <translation>Qui non è possibile catturare lo schermo: questo sistema di finestre non consente al programma di acquisirne un&apos;immagine.</translation>
    </message>
    <message>
        <source>Translate a screen area</source>
        <translation>Traduci un&apos;area dello schermo</translation>
    </message>
    <message>
        <source>Screen Area Shortcut (%1)...</source>
        <translation>Scorciatoia per area dello schermo (%1)...</translation>
    </message>
    <message>
        <source>Press the keys that freeze the screen to translate an area of it from any program (Clear switches the shortcut off):</source>
        <translation>Premi i tasti che bloccano lo schermo per tradurne un&apos;area da qualsiasi programma (Cancella disattiva la scorciatoia):</translation>
    </message>
</context>
<context>
    <name>tolkoran::GlobalShortcut</name>
    <message>
        <source>This desktop offers programs no system-wide shortcut; bind &quot;%1&quot; to a key in its keyboard settings.</source>
        <translation>Questo desktop non offre scorciatoie globali ai programmi; associa «%1» a un tasto nelle sue impostazioni della tastiera.</translation>
    </message>
    <message>
        <source>The key %1 is not on this keyboard.</source>
        <translation>Il tasto %1 non è presente su questa tastiera.</translation>
    </message>
    <message>
        <source>The shortcut %1 is used by another program.</source>
        <translation>La scorciatoia %1 è usata da un altro programma.</translation>
    </message>
</context>
<context>
    <name>tolkoran::OcrClient</name>
    <message>
        <source>the text recognition took too long and was stopped.</source>
        <translation>il riconoscimento del testo ha richiesto troppo tempo ed è stato interrotto.</translation>
    </message>
    <message>
        <source>the text recognition helper %1 could not be started: %2</source>
        <translation>non è stato possibile avviare l&apos;assistente di riconoscimento del testo %1: %2</translation>
    </message>
    <message>
        <source>the text recognition helper stopped unexpectedly; it will be started again next time.</source>
        <translation>l&apos;assistente di riconoscimento del testo si è interrotto inaspettatamente; verrà riavviato la prossima volta.</translation>
    </message>
</context>
<context>
    <name>tolkoran::PickText</name>
    <message>
        <source>the selection is empty</source>
        <translation>la selezione è vuota</translation>
    </message>
    <message>
        <source>the clipboard is empty</source>
        <translation>gli appunti sono vuoti</translation>
    </message>
    <message>
        <source>the selection holds no text</source>
        <translation>la selezione non contiene testo</translation>
    </message>
    <message>
        <source>the clipboard holds no text</source>
        <translation>gli appunti non contengono testo</translation>
    </message>
    <message>
        <source>the selection was not handed over in time</source>
        <translation>la selezione non è stata consegnata in tempo</translation>
    </message>
    <message>
        <source>the clipboard was not handed over in time</source>
        <translation>gli appunti non sono stati consegnati in tempo</translation>
    </message>
    <message>
        <source>the selection was not handed over (%1)</source>
        <translation>la selezione non è stata consegnata (%1)</translation>
    </message>
    <message>
        <source>the clipboard was not handed over (%1)</source>
        <translation>gli appunti non sono stati consegnati (%1)</translation>
    </message>
    <message>
        <source>wl-paste from wl-clipboard is not installed</source>
        <translation>wl-paste di wl-clipboard non è installato</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>the selection and the clipboard are empty.</source>
        <translation>la selezione e gli appunti sono vuoti.</translation>
    </message>
    <message>
        <source>the selection and the clipboard hold no text.</source>
        <translation>la selezione e gli appunti non contengono testo.</translation>
    </message>
    <message>
        <source>%1 and %2.</source>
        <translation>%1 e %2.</translation>
    </message>
</context>
<context>
    <name>tolkoran::PortalShortcut</name>
    <message>
        <source>the desktop made no shortcut session</source>
        <translation>il desktop non ha creato alcuna sessione di scorciatoie</translation>
    </message>
    <message>
        <source>Translate the selection</source>
        <translation>Traduci la selezione</translation>
    </message>
    <message>
        <source>The desktop did not give Tolkoran its shortcut.</source>
        <translation>Il desktop non ha dato a Tolkoran la sua scorciatoia.</translation>
    </message>
    <message>
        <source>the desktop refused the shortcut</source>
        <translation>il desktop ha rifiutato la scorciatoia</translation>
    </message>
    <message>
        <source>The desktop gave the shortcut %1.</source>
        <translation>Il desktop ha assegnato la scorciatoia %1.</translation>
    </message>
    <message>
        <source>The system-wide shortcut could not be set up (%1).</source>
        <translation>Impossibile configurare la scorciatoia globale (%1).</translation>
    </message>
</context>
<context>
    <name>tolkoran::ProgramSettings</name>
    <message>
        <source>The settings file %1 cannot be read; Tolkoran uses its default settings.</source>
        <translation>Impossibile leggere il file delle impostazioni %1; Tolkoran usa le impostazioni predefinite.</translation>
    </message>
    <message>
        <source>The settings file %1 names no usable shortcut (&quot;%2&quot;); Tolkoran uses its default settings.</source>
        <translation>Il file delle impostazioni %1 non indica alcuna scorciatoia utilizzabile («%2»); Tolkoran usa le impostazioni predefinite.</translation>
    </message>
    <message>
        <source>The folder of %1 could not be made.</source>
        <translation>Impossibile creare la cartella di %1.</translation>
    </message>
    <message>
        <source>The damaged settings file %1 could not be moved aside.</source>
        <translation>Impossibile mettere da parte il file delle impostazioni danneggiato %1.</translation>
    </message>
    <message>
        <source>The settings could not be written to %1.</source>
        <translation>Impossibile scrivere le impostazioni in %1.</translation>
    </message>
    <message>
        <source>A modifier key alone cannot be a shortcut: press it together with another key.</source>
        <translation>Un tasto modificatore da solo non può essere una scorciatoia: premerlo insieme a un altro tasto.</translation>
    </message>
    <message>
        <source>%1 without Ctrl, Alt or Super would be taken from every other program: choose a combination with one of them.</source>
        <translation>%1 senza Ctrl, Alt o Super verrebbe tolto a tutti gli altri programmi: scegliere una combinazione con uno di essi.</translation>
    </message>
    <message>
        <source>The settings file %1 is not a regular file of at most %2 KiB; Tolkoran uses its default settings and leaves the file as it is.</source>
        <translation>Il file delle impostazioni %1 non è un file normale di al massimo %2 KiB; Tolkoran usa le impostazioni predefinite e lascia il file com’è.</translation>
    </message>
    <message>
        <source>The settings file %1 is not a regular file of at most %2 KiB; it is left as it is, and the settings were not saved.</source>
        <translation>Il file delle impostazioni %1 non è un file normale di al massimo %2 KiB; viene lasciato com’è e le impostazioni non sono state salvate.</translation>
    </message>
</context>
<context>
    <name>tolkoran::ScreenshotPortal</name>
    <message>
        <source>the desktop&apos;s screenshot portal did not answer.</source>
        <translation>il portale delle schermate del desktop non ha risposto.</translation>
    </message>
    <message>
        <source>no session bus answers, so no screenshot portal either.</source>
        <translation>nessun bus di sessione risponde, quindi nemmeno un portale delle schermate.</translation>
    </message>
    <message>
        <source>no screenshot portal answers on this desktop (xdg-desktop-portal with a back end such as xdg-desktop-portal-wlr or xdg-desktop-portal-gnome).</source>
        <translation>nessun portale delle schermate risponde su questo desktop (xdg-desktop-portal con un backend come xdg-desktop-portal-wlr o xdg-desktop-portal-gnome).</translation>
    </message>
    <message>
        <source>the screenshot portal refused: %1</source>
        <translation>il portale delle schermate ha rifiutato: %1</translation>
    </message>
    <message>
        <source>the desktop did not give a picture of the screen.</source>
        <translation>il desktop non ha fornito un&apos;immagine dello schermo.</translation>
    </message>
    <message>
        <source>the screenshot portal&apos;s picture cannot be read.</source>
        <translation>non è possibile leggere l&apos;immagine del portale delle schermate.</translation>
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
<context>
    <name>tolkoran::ui::PairMarks</name>
    <message>
        <source>Words only, from %1</source>
        <translation>Solo parole, da %1</translation>
    </message>
    <message>
        <source>Its translation server cannot be used now</source>
        <translation>Il suo server di traduzione ora non è utilizzabile</translation>
    </message>
    <message>
        <source>Needs a translation server</source>
        <translation>Richiede un server di traduzione</translation>
    </message>
    <message>
        <source>Apertium, on this computer</source>
        <translation>Apertium, su questo computer</translation>
    </message>
    <message>
        <source>OpenCC, on this computer</source>
        <translation>OpenCC, su questo computer</translation>
    </message>
    <message>
        <source>The dictionary %1, on this computer</source>
        <translation>Il dizionario %1, su questo computer</translation>
    </message>
    <message>
        <source>The translation server %1</source>
        <translation>Il server di traduzione %1</translation>
    </message>
</context>
<context>
    <name>tolkoran::ui::Reader</name>
    <message>
        <source>Reading aloud needs the desktop&apos;s speech service through Qt: install the package qt6-speech-speechd-plugin.</source>
        <translation>Per leggere ad alta voce Qt ha bisogno del servizio vocale del desktop: installa il pacchetto qt6-speech-speechd-plugin.</translation>
    </message>
    <message>
        <source>Reading aloud needs the speech service: install the package speech-dispatcher.</source>
        <translation>Per leggere ad alta voce serve il servizio vocale: installa il pacchetto speech-dispatcher.</translation>
    </message>
    <message>
        <source>No voice of the speech service reads %1: install the package speech-dispatcher-espeak-ng.</source>
        <translation>Nessuna voce del servizio vocale legge %1: installa il pacchetto speech-dispatcher-espeak-ng.</translation>
    </message>
</context>
<context>
    <name>tolkoran::ui::ServersDialog</name>
    <message>
        <source>Translation Servers</source>
        <translation>Server di traduzione</translation>
    </message>
    <message>
        <source>The servers in %1, asked in this order for the pairs this computer cannot translate. The translation service reads the file when it starts.</source>
        <translation>I server in %1, interpellati in quest’ordine per le coppie che questo computer non sa tradurre. Il servizio di traduzione legge il file al suo avvio.</translation>
    </message>
    <message>
        <source>Translation servers</source>
        <translation>Server di traduzione</translation>
    </message>
    <message>
        <source>&amp;Kind:</source>
        <translation>&amp;Tipo:</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Indirizzo:</translation>
    </message>
    <message>
        <source>API ke&amp;y:</source>
        <translation>&amp;Chiave API:</translation>
    </message>
    <message>
        <source>A&amp;dd</source>
        <translation>A&amp;ggiungi</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Rimuovi</translation>
    </message>
    <message>
        <source>&amp;Check</source>
        <translation>&amp;Verifica</translation>
    </message>
    <message>
        <source>%1 cannot be read; it is left as it is.</source>
        <translation>%1 non può essere letto; resta com’è.</translation>
    </message>
    <message>
        <source>%1 is not a settings file (line %2); it is left as it is.</source>
        <translation>%1 non è un file di impostazioni (riga %2); resta com’è.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an http:// or https:// address.</source>
        <translation>«%1» non è un indirizzo http:// o https://.</translation>
    </message>
    <message>
        <source>Added %1; OK saves it.</source>
        <translation>Aggiunto %1; OK lo salva.</translation>
    </message>
    <message>
        <source>Asking %1 for its pairs...</source>
        <translation>Chiedo a %1 le sue coppie...</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2</source>
        <translation>%1 non è utilizzabile: %2</translation>
    </message>
    <message>
        <source>%1 lists no pairs.</source>
        <translation>%1 non elenca coppie.</translation>
    </message>
    <message>
        <source>%1 offers %2 pairs: %3</source>
        <translation>%1 offre %2 coppie: %3</translation>
    </message>
    <message>
        <source>%1 was not read, so it is not written over.</source>
        <translation>%1 non è stato letto, quindi non viene sovrascritto.</translation>
    </message>
    <message>
        <source>The folder of %1 cannot be made.</source>
        <translation>Impossibile creare la cartella di %1.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>Impossibile scrivere %1: %2</translation>
    </message>
</context>
</TS>
