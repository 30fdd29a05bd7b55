<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>Failure</name>
    <message>
        <source>This computer could not translate the text.</source>
        <translation>Este equipo no pudo traducir el texto.</translation>
    </message>
    <message>
        <source>Tolkoran&apos;s translation service on this computer did not answer.</source>
        <translation>El servicio de traducción de Tolkoran en este equipo no respondió.</translation>
    </message>
    <message>
        <source>%1 cannot be translated on this computer.</source>
        <translation>%1 no se puede traducir en este equipo.</translation>
    </message>
    <message>
        <source>Installing %1 from Debian brings it; or add a translation server that offers the pair with Options → Translation Servers... (kept in %2).</source>
        <translation>Instalar %1 de Debian lo trae; o añada un servidor de traducción que ofrezca el par con Opciones → Servidores de traducción... (se guarda en %2).</translation>
    </message>
    <message>
        <source>Debian has no package for it: add a translation server that offers the pair with Options → Translation Servers... (kept in %1).</source>
        <translation>Debian no tiene ningún paquete para ello: añada un servidor de traducción que ofrezca el par con Opciones → Servidores de traducción... (se guarda en %1).</translation>
    </message>
</context>
<context>
    <name>LangPair</name>
    <message>
        <source>Arabic to English</source>
        <translation>Árabe a inglés</translation>
    </message>
    <message>
        <source>Chinese to English</source>
        <translation>Chino a inglés</translation>
    </message>
    <message>
        <source>Chinese (Simplified to Traditional)</source>
        <translation>Chino (simplificado a tradicional)</translation>
    </message>
    <message>
        <source>Chinese (Traditional to Simplified)</source>
        <translation>Chino (tradicional a simplificado)</translation>
    </message>
    <message>
        <source>Dutch to English</source>
        <translation>Neerlandés a inglés</translation>
    </message>
    <message>
        <source>English to Arabic</source>
        <translation>Inglés a árabe</translation>
    </message>
    <message>
        <source>English to Chinese (Simplified)</source>
        <translation>Inglés a chino (simplificado)</translation>
    </message>
    <message>
        <source>English to Chinese (Traditional)</source>
        <translation>Inglés a chino (tradicional)</translation>
    </message>
    <message>
        <source>English to Dutch</source>
        <translation>Inglés a neerlandés</translation>
    </message>
    <message>
        <source>English to French</source>
        <translation>Inglés a francés</translation>
    </message>
    <message>
        <source>English to German</source>
        <translation>Inglés a alemán</translation>
    </message>
    <message>
        <source>English to Greek</source>
        <translation>Inglés a griego</translation>
    </message>
    <message>
        <source>English to Italian</source>
        <translation>Inglés a italiano</translation>
    </message>
    <message>
        <source>English to Japanese</source>
        <translation>Inglés a japonés</translation>
    </message>
    <message>
        <source>English to Korean</source>
        <translation>Inglés a coreano</translation>
    </message>
    <message>
        <source>English to Portuguese</source>
        <translation>Inglés a portugués</translation>
    </message>
    <message>
        <source>English to Russian</source>
        <translation>Inglés a ruso</translation>
    </message>
    <message>
        <source>English to Spanish</source>
        <translation>Inglés a español</translation>
    </message>
    <message>
        <source>French to English</source>
        <translation>Francés a inglés</translation>
    </message>
    <message>
        <source>French to German</source>
        <translation>Francés a alemán</translation>
    </message>
    <message>
        <source>German to English</source>
        <translation>Alemán a inglés</translation>
    </message>
    <message>
        <source>German to French</source>
        <translation>Alemán a francés</translation>
    </message>
    <message>
        <source>Greek to English</source>
        <translation>Griego a inglés</translation>
    </message>
    <message>
        <source>Italian to English</source>
        <translation>Italiano a inglés</translation>
    </message>
    <message>
        <source>Japanese to English</source>
        <translation>Japonés a inglés</translation>
    </message>
    <message>
        <source>Korean to English</source>
        <translation>Coreano a inglés</translation>
    </message>
    <message>
        <source>Portuguese to English</source>
        <translation>Portugués a inglés</translation>
    </message>
    <message>
        <source>Russian to English</source>
        <translation>Ruso a inglés</translation>
    </message>
    <message>
        <source>Spanish to English</source>
        <translation>Español a inglés</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Arabic</source>
        <translation>árabe</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>chino</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>neerlandés</translation>
    </message>
    <message>
        <source>English</source>
        <translation>inglés</translation>
    </message>
    <message>
        <source>French</source>
        <translation>francés</translation>
    </message>
    <message>
        <source>German</source>
        <translation>alemán</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>griego</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>italiano</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>japonés</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>coreano</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>portugués</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>ruso</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>español</translation>
    </message>
    <message>
        <source>This looks like %1: Ctrl+L for %2</source>
        <translation>Parece %1: Ctrl+L para %2</translation>
    </message>
    <message>
        <source>Translated as %1: %2</source>
        <translation>Traducido como %1: %2</translation>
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
        <translation>La conexión con %1 fue rechazada.</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; was not found.</source>
        <translation>No se encontró el nombre «%1».</translation>
    </message>
    <message>
        <source>The connection to %1 failed: %2.</source>
        <translation>La conexión con %1 falló: %2.</translation>
    </message>
    <message>
        <source>The connection to %1 closed before the answer was complete.</source>
        <translation>La conexión con %1 se cerró antes de que la respuesta estuviera completa.</translation>
    </message>
    <message>
        <source>The answer from %1 cannot be read: %2.</source>
        <translation>No se puede leer la respuesta de %1: %2.</translation>
    </message>
    <message>
        <source>The request cannot be sent: %1.</source>
        <translation>No se puede enviar la solicitud: %1.</translation>
    </message>
    <message>
        <source>No complete answer came from %1 within the time limit of %2.</source>
        <translation>No llegó ninguna respuesta completa de %1 dentro del límite de tiempo de %2.</translation>
    </message>
    <message>
        <source>The connection to %1 could not be established.</source>
        <translation>No se pudo establecer la conexión con %1.</translation>
    </message>
</context>
<context>
    <name>TfrMain</name>
    <message>
        <source>Put your text in the box below and press &quot;Translate&quot;</source>
        <translation>Escriba su texto en el cuadro de abajo y pulse «Traducir»</translation>
    </message>
    <message>
        <source>&amp;Translate</source>
        <translation>&amp;Traducir</translation>
    </message>
    <message>
        <source>&amp;Open file storage...</source>
        <translation>&amp;Abrir almacén de archivos...</translation>
    </message>
    <message>
        <source>&amp;Save file storage...</source>
        <translation>&amp;Guardar en almacén de archivos...</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>Opciones...</translation>
    </message>
    <message>
        <source>Set Vertical Split</source>
        <translation>División vertical</translation>
    </message>
    <message>
        <source>Set Horizontal Split</source>
        <translation>División horizontal</translation>
    </message>
    <message>
        <source>&amp;Run with Windows starts (MS-Windows)</source>
        <translation>&amp;Ejecutar al iniciar Windows (MS-Windows)</translation>
    </message>
    <message>
        <source>&amp;Reset Position and Size</source>
        <translation>&amp;Restablecer posición y tamaño</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Show Program</source>
        <translation>Mostrar programa</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Tolkoran - by %1</source>
        <translation>Tolkoran - por %1</translation>
    </message>
    <message>
        <source>Do you want reset position and size of window?</source>
        <translation>¿Desea restablecer la posición y el tamaño de la ventana?</translation>
    </message>
    <message>
        <source>The start-up entry could not be changed.</source>
        <translation>No se pudo cambiar la entrada de inicio automático.</translation>
    </message>
    <message>
        <source>Text to translate</source>
        <translation>Texto para traducir</translation>
    </message>
    <message>
        <source>Write or paste the text here. Translate, or Enter, sends it for translation.</source>
        <translation>Escriba o pegue el texto aquí. «Traducir», o Intro, lo envía para su traducción.</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Traducción</translation>
    </message>
    <message>
        <source>The translation appears here when it arrives. It can be edited.</source>
        <translation>La traducción aparece aquí cuando llega. Se puede editar.</translation>
    </message>
    <message>
        <source>Language pair</source>
        <translation>Par de idiomas</translation>
    </message>
    <message>
        <source>The languages to translate from and to.</source>
        <translation>Los idiomas de origen y de destino.</translation>
    </message>
    <message>
        <source>Translates the text to translate with the chosen language pair.</source>
        <translation>Traduce el texto con el par de idiomas elegido.</translation>
    </message>
    <message>
        <source>Opens the options menu: window position and size, start with the session, editor layout.</source>
        <translation>Abre el menú de opciones: posición y tamaño de la ventana, inicio con la sesión, disposición de los editores.</translation>
    </message>
    <message>
        <source>Translates text between 29 language pairs. F1 shows About, Ctrl+Q ends the program.</source>
        <translation>Traduce texto entre 29 pares de idiomas. F1 muestra «Acerca de», Ctrl+Q cierra el programa.</translation>
    </message>
    <message>
        <source>Translation: %1</source>
        <translation>Traducción: %1</translation>
    </message>
    <message>
        <source>The service address &quot;%1&quot; is not usable.</source>
        <translation>La dirección del servicio «%1» no se puede usar.</translation>
    </message>
    <message>
        <source>Some error when getting data from Internet. Please check you connection</source>
        <translation>Error al obtener los datos de Internet. Compruebe su conexión</translation>
    </message>
    <message>
        <source>Opens a text file into the text to translate.</source>
        <translation>Abre un archivo de texto como texto a traducir.</translation>
    </message>
    <message>
        <source>Saves the translation to a text file.</source>
        <translation>Guarda la traducción en un archivo de texto.</translation>
    </message>
    <message>
        <source>The file is not text: it holds NUL characters.</source>
        <translation>El archivo no es texto: contiene caracteres NUL.</translation>
    </message>
    <message>
        <source>The file is not text: it holds NUL bytes.</source>
        <translation>El archivo no es texto: contiene bytes NUL.</translation>
    </message>
    <message>
        <source>The file starts as UTF-8 but is not valid UTF-8.</source>
        <translation>El archivo empieza como UTF-8 pero no es UTF-8 válido.</translation>
    </message>
    <message>
        <source>The file is not text in an encoding the program recognises.</source>
        <translation>El archivo no es texto en una codificación que el programa reconozca.</translation>
    </message>
    <message>
        <source>Text files (*.txt *.text *.md *.csv *.srt);;All files (*)</source>
        <translation>Archivos de texto (*.txt *.text *.md *.csv *.srt);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>The file is larger than %1 MiB, more than the program opens.</source>
        <translation>El archivo ocupa más de %1 MiB, más de lo que el programa abre.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be opened.

%2</source>
        <translation>No se puede abrir el archivo «%1».

%2</translation>
    </message>
    <message>
        <source>%1 (%2) - %3</source>
        <translation>%1 (%2) - %3</translation>
    </message>
    <message>
        <source>The file starts as %1 but cannot be read as %1.</source>
        <translation>El archivo empieza como %1 pero no se puede leer como %1.</translation>
    </message>
    <message>
        <source>translation</source>
        <translation>traducción</translation>
    </message>
    <message>
        <source>Save the translation</source>
        <translation>Guardar la traducción</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be saved.

%2</source>
        <translation>No se puede guardar el archivo «%1».

%2</translation>
    </message>
    <message>
        <source>Partial translation: %1 of %2 pieces</source>
        <translation>Traducción parcial: %1 de %2 partes</translation>
    </message>
    <message>
        <source>System-wide Shortcut</source>
        <translation>Atajo global</translation>
    </message>
    <message>
        <source>Press the keys that translate the selected text from any program (Clear switches the shortcut off):</source>
        <translation>Pulse las teclas que traducen el texto seleccionado desde cualquier programa (Borrar desactiva el atajo):</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Nothing to translate: %1</source>
        <translation>Nada que traducir: %1</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>%1, waiting for the desktop</source>
        <translation>%1, esperando al escritorio</translation>
    </message>
    <message>
        <source>%1, used by another program</source>
        <translation>%1, en uso por otro programa</translation>
    </message>
    <message>
        <source>not offered by this desktop</source>
        <translation>no lo ofrece este escritorio</translation>
    </message>
    <message>
        <source>System-wide Shortcut (%1)...</source>
        <translation>Atajo global (%1)...</translation>
    </message>
    <message>
        <source>OpenDocument text</source>
        <translation>Texto OpenDocument</translation>
    </message>
    <message>
        <source>OpenDocument spreadsheet</source>
        <translation>Hoja de cálculo OpenDocument</translation>
    </message>
    <message>
        <source>OpenDocument presentation</source>
        <translation>Presentación OpenDocument</translation>
    </message>
    <message>
        <source>Word document</source>
        <translation>Documento de Word</translation>
    </message>
    <message>
        <source>Excel workbook</source>
        <translation>Libro de Excel</translation>
    </message>
    <message>
        <source>PowerPoint presentation</source>
        <translation>Presentación de PowerPoint</translation>
    </message>
    <message>
        <source>web page</source>
        <translation>página web</translation>
    </message>
    <message>
        <source>RTF document</source>
        <translation>Documento RTF</translation>
    </message>
    <message>
        <source>Close the Document</source>
        <translation>Cerrar el documento</translation>
    </message>
    <message>
        <source>document</source>
        <translation>documento</translation>
    </message>
    <message>
        <source>Documents and text files (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf *.txt *.text *.md *.csv *.srt);;Documents (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf);;</source>
        <translation>Documentos y archivos de texto (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf *.txt *.text *.md *.csv *.srt);;Documentos (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf);;</translation>
    </message>
    <message>
        <source>The document is larger than %1 MiB, more than the program translates.</source>
        <translation>El documento ocupa más de %1 MiB, más de lo que el programa traduce.</translation>
    </message>
    <message>
        <source>Reading the document &quot;%1&quot;...</source>
        <translation>Leyendo el documento «%1»...</translation>
    </message>
    <message>
        <source>Translating the document: step %1 of %2</source>
        <translation>Traduciendo el documento: paso %1 de %2</translation>
    </message>
    <message>
        <source>The document was translated as &quot;%1&quot;; the list now shows &quot;%2&quot;. Save the translation as &quot;%1&quot;?</source>
        <translation>El documento se tradujo como «%1»; la lista muestra ahora «%2». ¿Guardar la traducción como «%1»?</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Save the translated document</source>
        <translation>Guardar el documento traducido</translation>
    </message>
    <message>
        <source>Open a document or text file</source>
        <translation>Abrir un documento o archivo de texto</translation>
    </message>
    <message>
        <source>The autostart entry %1 is not a regular file of at most 64 KiB; Tolkoran leaves it as it is.</source>
        <translation>La entrada de inicio automático %1 no es un archivo normal de 64 KiB como máximo; Tolkoran la deja como está.</translation>
    </message>
    <message>
        <source>There is no translation to save yet: press Translate first.</source>
        <translation>Todavía no hay ninguna traducción que guardar: pulse primero Traducir.</translation>
    </message>
    <message>
        <source>Stopping after piece %1 of %2</source>
        <translation>Deteniendo tras la parte %1 de %2</translation>
    </message>
    <message>
        <source>Translating: piece %1 of %2 (Translate again stops)</source>
        <translation>Traduciendo: parte %1 de %2 (Traducir de nuevo la detiene)</translation>
    </message>
    <message>
        <source>The service&apos;s answer holds no translation.</source>
        <translation>La respuesta del servicio no contiene ninguna traducción.</translation>
    </message>
    <message>
        <source>The service answered %1.</source>
        <translation>El servicio respondió %1.</translation>
    </message>
    <message>
        <source>Tolkoran</source>
        <translation>Tolkoran</translation>
    </message>
    <message>
        <source>Tolkoran %1, by %2</source>
        <translation>Tolkoran %1, por %2</translation>
    </message>
    <message>
        <source>Licence: none published yet; all rights are reserved by its authors.</source>
        <translation>Licencia: aún no publicada; sus autores se reservan todos los derechos.</translation>
    </message>
    <message>
        <source>Swap the languages</source>
        <translation>Intercambiar los idiomas</translation>
    </message>
    <message>
        <source>Take the offered pair</source>
        <translation>Usar el par propuesto</translation>
    </message>
    <message>
        <source>The list has no pair the other way round from %1; nothing was changed.</source>
        <translation>La lista no tiene el par inverso de %1; no se cambió nada.</translation>
    </message>
    <message>
        <source>The translation service is not answering now, so the engines in use are not known.</source>
        <translation>El servicio de traducción no responde ahora, así que no se conocen los motores en uso.</translation>
    </message>
    <message>
        <source>No engine can translate on this computer yet.</source>
        <translation>Todavía ningún motor puede traducir en este equipo.</translation>
    </message>
    <message>
        <source>Translating with:</source>
        <translation>Se traduce con:</translation>
    </message>
    <message>
        <source>Translation Servers...</source>
        <translation>Servidores de traducción...</translation>
    </message>
    <message>
        <source>Read Aloud</source>
        <translation>Leer en voz alta</translation>
    </message>
    <message>
        <source>Stop Reading</source>
        <translation>Dejar de leer</translation>
        <source>Translate a Screen Area</source>
        <translation>Traducir un área de la pantalla</translation>
    </message>
    <message>
        <source>The screen cannot be captured: %1</source>
        <translation>No se puede capturar la pantalla: %1</translation>
    </message>
    <message>
        <source>the screenshot portal&apos;s picture cannot be read.</source>
        <translation>no se puede leer la imagen del portal de capturas de pantalla.</translation>
    </message>
    <message>
        <source>no text was found in the screen area.</source>
        <translation>no se encontró texto en el área de la pantalla.</translation>
    </message>
    <message>
        <source>Text in this pair&apos;s source language cannot be read from the screen: its recognition data is not installed.

Install the package %1 and try again.</source>
        <translation>No se puede leer de la pantalla texto en el idioma de origen de este par: sus datos de reconocimiento no están instalados.

Instale el paquete %1 e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>The text in the screen area could not be read: %1</source>
        <translation>No se pudo leer el texto del área de la pantalla: %1</translation>
    </message>
    <message>
        <source>The screen cannot be captured here: this window system lets the program take no picture of it.</source>
        <translation>Aquí no se puede capturar la pantalla: este sistema de ventanas no permite al programa tomar una imagen de ella.</translation>
    </message>
    <message>
        <source>Translate a screen area</source>
        <translation>Traducir un área de la pantalla</translation>
    </message>
    <message>
        <source>Screen Area Shortcut (%1)...</source>
        <translation>Atajo para un área de la pantalla (%1)...</translation>
    </message>
    <message>
        <source>Press the keys that freeze the screen to translate an area of it from any program (Clear switches the shortcut off):</source>
        <translation>Pulse las teclas que congelan la pantalla para traducir un área de ella desde cualquier programa (Borrar desactiva el atajo):</translation>
    </message>
</context>
<context>
    <name>tolkoran::GlobalShortcut</name>
    <message>
        <source>This desktop offers programs no system-wide shortcut; bind &quot;%1&quot; to a key in its keyboard settings.</source>
        <translation>Este escritorio no ofrece atajos globales a los programas; asigne «%1» a una tecla en su configuración del teclado.</translation>
    </message>
    <message>
        <source>The key %1 is not on this keyboard.</source>
        <translation>La tecla %1 no está en este teclado.</translation>
    </message>
    <message>
        <source>The shortcut %1 is used by another program.</source>
        <translation>Otro programa usa el atajo %1.</translation>
    </message>
</context>
<context>
    <name>tolkoran::OcrClient</name>
    <message>
        <source>the text recognition took too long and was stopped.</source>
        <translation>el reconocimiento de texto tardó demasiado y se detuvo.</translation>
    </message>
    <message>
        <source>the text recognition helper %1 could not be started: %2</source>
        <translation>no se pudo iniciar el asistente de reconocimiento de texto %1: %2</translation>
    </message>
    <message>
        <source>the text recognition helper stopped unexpectedly; it will be started again next time.</source>
        <translation>el asistente de reconocimiento de texto se detuvo inesperadamente; se iniciará de nuevo la próxima vez.</translation>
    </message>
</context>
<context>
    <name>tolkoran::PickText</name>
    <message>
        <source>the selection is empty</source>
        <translation>la selección está vacía</translation>
    </message>
    <message>
        <source>the clipboard is empty</source>
        <translation>el portapapeles está vacío</translation>
    </message>
    <message>
        <source>the selection holds no text</source>
        <translation>la selección no contiene texto</translation>
    </message>
    <message>
        <source>the clipboard holds no text</source>
        <translation>el portapapeles no contiene texto</translation>
    </message>
    <message>
        <source>the selection was not handed over in time</source>
        <translation>la selección no se entregó a tiempo</translation>
    </message>
    <message>
        <source>the clipboard was not handed over in time</source>
        <translation>el portapapeles no se entregó a tiempo</translation>
    </message>
    <message>
        <source>the selection was not handed over (%1)</source>
        <translation>la selección no se entregó (%1)</translation>
    </message>
    <message>
        <source>the clipboard was not handed over (%1)</source>
        <translation>el portapapeles no se entregó (%1)</translation>
    </message>
    <message>
        <source>wl-paste from wl-clipboard is not installed</source>
        <translation>wl-paste de wl-clipboard no está instalado</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>the selection and the clipboard are empty.</source>
        <translation>la selección y el portapapeles están vacíos.</translation>
    </message>
    <message>
        <source>the selection and the clipboard hold no text.</source>
        <translation>la selección y el portapapeles no contienen texto.</translation>
    </message>
    <message>
        <source>%1 and %2.</source>
        <translation>%1 y %2.</translation>
    </message>
</context>
<context>
    <name>tolkoran::PortalShortcut</name>
    <message>
        <source>the desktop made no shortcut session</source>
        <translation>el escritorio no creó ninguna sesión de atajos</translation>
    </message>
    <message>
        <source>Translate the selection</source>
        <translation>Traducir la selección</translation>
    </message>
    <message>
        <source>The desktop did not give Tolkoran its shortcut.</source>
        <translation>El escritorio no dio a Tolkoran su atajo.</translation>
    </message>
    <message>
        <source>the desktop refused the shortcut</source>
        <translation>el escritorio rechazó el atajo</translation>
    </message>
    <message>
        <source>The desktop gave the shortcut %1.</source>
        <translation>El escritorio asignó el atajo %1.</translation>
    </message>
    <message>
        <source>The system-wide shortcut could not be set up (%1).</source>
        <translation>No se pudo configurar el atajo global (%1).</translation>
    </message>
</context>
<context>
    <name>tolkoran::ProgramSettings</name>
    <message>
        <source>The settings file %1 cannot be read; Tolkoran uses its default settings.</source>
        <translation>No se puede leer el archivo de configuración %1; Tolkoran usa su configuración predeterminada.</translation>
    </message>
    <message>
        <source>The settings file %1 names no usable shortcut (&quot;%2&quot;); Tolkoran uses its default settings.</source>
        <translation>El archivo de configuración %1 no indica ningún atajo utilizable («%2»); Tolkoran usa su configuración predeterminada.</translation>
    </message>
    <message>
        <source>The folder of %1 could not be made.</source>
        <translation>No se pudo crear la carpeta de %1.</translation>
    </message>
    <message>
        <source>The damaged settings file %1 could not be moved aside.</source>
        <translation>No se pudo apartar el archivo de configuración dañado %1.</translation>
    </message>
    <message>
        <source>The settings could not be written to %1.</source>
        <translation>No se pudo escribir la configuración en %1.</translation>
    </message>
    <message>
        <source>A modifier key alone cannot be a shortcut: press it together with another key.</source>
        <translation>Una tecla modificadora sola no puede ser un atajo: púlsela junto con otra tecla.</translation>
    </message>
    <message>
        <source>%1 without Ctrl, Alt or Super would be taken from every other program: choose a combination with one of them.</source>
        <translation>%1 sin Ctrl, Alt o Super se quitaría a todos los demás programas: elija una combinación con una de ellas.</translation>
    </message>
    <message>
        <source>The settings file %1 is not a regular file of at most %2 KiB; Tolkoran uses its default settings and leaves the file as it is.</source>
        <translation>El archivo de configuración %1 no es un archivo normal de %2 KiB como máximo; Tolkoran usa su configuración predeterminada y deja el archivo como está.</translation>
    </message>
    <message>
        <source>The settings file %1 is not a regular file of at most %2 KiB; it is left as it is, and the settings were not saved.</source>
        <translation>El archivo de configuración %1 no es un archivo normal de %2 KiB como máximo; se deja como está y la configuración no se ha guardado.</translation>
    </message>
</context>
<context>
    <name>tolkoran::ScreenshotPortal</name>
    <message>
        <source>the desktop&apos;s screenshot portal did not answer.</source>
        <translation>el portal de capturas de pantalla del escritorio no respondió.</translation>
    </message>
    <message>
        <source>no session bus answers, so no screenshot portal either.</source>
        <translation>no responde ningún bus de sesión, así que tampoco un portal de capturas de pantalla.</translation>
    </message>
    <message>
        <source>no screenshot portal answers on this desktop (xdg-desktop-portal with a back end such as xdg-desktop-portal-wlr or xdg-desktop-portal-gnome).</source>
        <translation>ningún portal de capturas de pantalla responde en este escritorio (xdg-desktop-portal con un servidor como xdg-desktop-portal-wlr o xdg-desktop-portal-gnome).</translation>
    </message>
    <message>
        <source>the screenshot portal refused: %1</source>
        <translation>el portal de capturas de pantalla se negó: %1</translation>
    </message>
    <message>
        <source>the desktop did not give a picture of the screen.</source>
        <translation>el escritorio no proporcionó una imagen de la pantalla.</translation>
    </message>
    <message>
        <source>the screenshot portal&apos;s picture cannot be read.</source>
        <translation>no se puede leer la imagen del portal de capturas de pantalla.</translation>
    </message>
</context>
<context>
    <name>tolkoran::ui::Application</name>
    <message>
        <source>Press Ok to ignore and risk data corruption.</source>
        <translation>Pulse Aceptar para ignorarlo y arriesgarse a que los datos se dañen.</translation>
    </message>
    <message>
        <source>Press Cancel to kill the program.</source>
        <translation>Pulse Cancelar para terminar el programa.</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Error desconocido</translation>
    </message>
</context>
<context>
    <name>tolkoran::ui::PairMarks</name>
    <message>
        <source>Words only, from %1</source>
        <translation>Solo palabras, de %1</translation>
    </message>
    <message>
        <source>Its translation server cannot be used now</source>
        <translation>Su servidor de traducción no se puede usar ahora</translation>
    </message>
    <message>
        <source>Needs a translation server</source>
        <translation>Necesita un servidor de traducción</translation>
    </message>
    <message>
        <source>Apertium, on this computer</source>
        <translation>Apertium, en este equipo</translation>
    </message>
    <message>
        <source>OpenCC, on this computer</source>
        <translation>OpenCC, en este equipo</translation>
    </message>
    <message>
        <source>The dictionary %1, on this computer</source>
        <translation>El diccionario %1, en este equipo</translation>
    </message>
    <message>
        <source>The translation server %1</source>
        <translation>El servidor de traducción %1</translation>
    </message>
</context>
<context>
    <name>tolkoran::ui::Reader</name>
    <message>
        <source>Reading aloud needs the desktop&apos;s speech service through Qt: install the package qt6-speech-speechd-plugin.</source>
        <translation>Para leer en voz alta, Qt necesita el servicio de voz del escritorio: instale el paquete qt6-speech-speechd-plugin.</translation>
    </message>
    <message>
        <source>Reading aloud needs the speech service: install the package speech-dispatcher.</source>
        <translation>Para leer en voz alta se necesita el servicio de voz: instale el paquete speech-dispatcher.</translation>
    </message>
    <message>
        <source>No voice of the speech service reads %1: install the package speech-dispatcher-espeak-ng.</source>
        <translation>Ninguna voz del servicio de voz lee %1: instale el paquete speech-dispatcher-espeak-ng.</translation>
    </message>
</context>
<context>
    <name>tolkoran::ui::ServersDialog</name>
    <message>
        <source>Translation Servers</source>
        <translation>Servidores de traducción</translation>
    </message>
    <message>
        <source>The servers in %1, asked in this order for the pairs this computer cannot translate. The translation service reads the file when it starts.</source>
        <translation>Los servidores de %1, consultados en este orden para los pares que este equipo no puede traducir. El servicio de traducción lee el archivo al iniciarse.</translation>
    </message>
    <message>
        <source>Translation servers</source>
        <translation>Servidores de traducción</translation>
    </message>
    <message>
        <source>&amp;Kind:</source>
        <translation>&amp;Tipo:</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Dirección:</translation>
    </message>
    <message>
        <source>API ke&amp;y:</source>
        <translation>C&amp;lave de API:</translation>
    </message>
    <message>
        <source>A&amp;dd</source>
        <translation>&amp;Añadir</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Quitar</translation>
    </message>
    <message>
        <source>&amp;Check</source>
        <translation>&amp;Comprobar</translation>
    </message>
    <message>
        <source>%1 cannot be read; it is left as it is.</source>
        <translation>No se puede leer %1; se deja como está.</translation>
    </message>
    <message>
        <source>%1 is not a settings file (line %2); it is left as it is.</source>
        <translation>%1 no es un archivo de configuración (línea %2); se deja como está.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an http:// or https:// address.</source>
        <translation>«%1» no es una dirección http:// ni https://.</translation>
    </message>
    <message>
        <source>Added %1; OK saves it.</source>
        <translation>Añadido %1; Aceptar lo guarda.</translation>
    </message>
    <message>
        <source>Asking %1 for its pairs...</source>
        <translation>Preguntando a %1 por sus pares...</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2</source>
        <translation>%1 no se puede usar: %2</translation>
    </message>
    <message>
        <source>%1 lists no pairs.</source>
        <translation>%1 no indica ningún par.</translation>
    </message>
    <message>
        <source>%1 offers %2 pairs: %3</source>
        <translation>%1 ofrece %2 pares: %3</translation>
    </message>
    <message>
        <source>%1 was not read, so it is not written over.</source>
        <translation>%1 no se leyó, así que no se sobrescribe.</translation>
    </message>
    <message>
        <source>The folder of %1 cannot be made.</source>
        <translation>No se puede crear la carpeta de %1.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
</context>
</TS>
