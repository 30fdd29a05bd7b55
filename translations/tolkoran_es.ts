<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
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
        <translation>Tolkoran (con la tecnología de Google :)</translation>
    </message>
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
        <source>Tolkoran, by %1<byte value="xd"/>Go to =&gt; &quot;%2&quot;</source>
        <translation>Tolkoran, por %1<byte value="xd"/>Ir a =&gt; «%2»</translation>
    </message>
    <message>
        <source>Not available yet!</source>
        <translation>¡Aún no disponible!</translation>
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
        <source>Not available yet.</source>
        <translation>Aún no disponible.</translation>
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
</TS>
