<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>LangPair</name>
    <message>
        <source>Arabic to English</source>
        <translation>С арабского на английский</translation>
    </message>
    <message>
        <source>Chinese to English</source>
        <translation>С китайского на английский</translation>
    </message>
    <message>
        <source>Chinese (Simplified to Traditional)</source>
        <translation>Китайский (с упрощённого на традиционный)</translation>
    </message>
    <message>
        <source>Chinese (Traditional to Simplified)</source>
        <translation>Китайский (с традиционного на упрощённый)</translation>
    </message>
    <message>
        <source>Dutch to English</source>
        <translation>С нидерландского на английский</translation>
    </message>
    <message>
        <source>English to Arabic</source>
        <translation>С английского на арабский</translation>
    </message>
    <message>
        <source>English to Chinese (Simplified)</source>
        <translation>С английского на китайский (упрощённый)</translation>
    </message>
    <message>
        <source>English to Chinese (Traditional)</source>
        <translation>С английского на китайский (традиционный)</translation>
    </message>
    <message>
        <source>English to Dutch</source>
        <translation>С английского на нидерландский</translation>
    </message>
    <message>
        <source>English to French</source>
        <translation>С английского на французский</translation>
    </message>
    <message>
        <source>English to German</source>
        <translation>С английского на немецкий</translation>
    </message>
    <message>
        <source>English to Greek</source>
        <translation>С английского на греческий</translation>
    </message>
    <message>
        <source>English to Italian</source>
        <translation>С английского на итальянский</translation>
    </message>
    <message>
        <source>English to Japanese</source>
        <translation>С английского на японский</translation>
    </message>
    <message>
        <source>English to Korean</source>
        <translation>С английского на корейский</translation>
    </message>
    <message>
        <source>English to Portuguese</source>
        <translation>С английского на португальский</translation>
    </message>
    <message>
        <source>English to Russian</source>
        <translation>С английского на русский</translation>
    </message>
    <message>
        <source>English to Spanish</source>
        <translation>С английского на испанский</translation>
    </message>
    <message>
        <source>French to English</source>
        <translation>С французского на английский</translation>
    </message>
    <message>
        <source>French to German</source>
        <translation>С французского на немецкий</translation>
    </message>
    <message>
        <source>German to English</source>
        <translation>С немецкого на английский</translation>
    </message>
    <message>
        <source>German to French</source>
        <translation>С немецкого на французский</translation>
    </message>
    <message>
        <source>Greek to English</source>
        <translation>С греческого на английский</translation>
    </message>
    <message>
        <source>Italian to English</source>
        <translation>С итальянского на английский</translation>
    </message>
    <message>
        <source>Japanese to English</source>
        <translation>С японского на английский</translation>
    </message>
    <message>
        <source>Korean to English</source>
        <translation>С корейского на английский</translation>
    </message>
    <message>
        <source>Portuguese to English</source>
        <translation>С португальского на английский</translation>
    </message>
    <message>
        <source>Russian to English</source>
        <translation>С русского на английский</translation>
    </message>
    <message>
        <source>Spanish to English</source>
        <translation>С испанского на английский</translation>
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
        <translation>Tolkoran (на технологиях Google :)</translation>
    </message>
    <message>
        <source>Put your text in the box below and press &quot;Translate&quot;</source>
        <translation>Введите текст в поле ниже и нажмите «Перевести»</translation>
    </message>
    <message>
        <source>&amp;Translate</source>
        <translation>&amp;Перевести</translation>
    </message>
    <message>
        <source>&amp;Open file storage...</source>
        <translation>&amp;Открыть хранилище файлов...</translation>
    </message>
    <message>
        <source>&amp;Save file storage...</source>
        <translation>&amp;Сохранить в хранилище файлов...</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>Параметры...</translation>
    </message>
    <message>
        <source>Set Vertical Split</source>
        <translation>Вертикальное разделение</translation>
    </message>
    <message>
        <source>Set Horizontal Split</source>
        <translation>Горизонтальное разделение</translation>
    </message>
    <message>
        <source>&amp;Run with Windows starts (MS-Windows)</source>
        <translation>&amp;Запускать при старте Windows (MS-Windows)</translation>
    </message>
    <message>
        <source>&amp;Reset Position and Size</source>
        <translation>С&amp;бросить положение и размер</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Show Program</source>
        <translation>Показать программу</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Tolkoran - by %1</source>
        <translation>Tolkoran - автор: %1</translation>
    </message>
    <message>
        <source>Tolkoran, by %1<byte value="xd"/>Go to =&gt; &quot;%2&quot;</source>
        <translation>Tolkoran, автор: %1<byte value="xd"/>Перейти =&gt; «%2»</translation>
    </message>
    <message>
        <source>Not available yet!</source>
        <translation>Пока недоступно!</translation>
    </message>
    <message>
        <source>Do you want reset position and size of window?</source>
        <translation>Сбросить положение и размер окна?</translation>
    </message>
    <message>
        <source>The start-up entry could not be changed.</source>
        <translation>Не удалось изменить запись автозапуска.</translation>
    </message>
    <message>
        <source>Text to translate</source>
        <translation>Текст для перевода</translation>
    </message>
    <message>
        <source>Write or paste the text here. Translate, or Enter, sends it for translation.</source>
        <translation>Введите или вставьте текст сюда. Кнопка «Перевести» или Enter отправляет его на перевод.</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Перевод</translation>
    </message>
    <message>
        <source>The translation appears here when it arrives. It can be edited.</source>
        <translation>Здесь появляется перевод, когда он приходит. Его можно редактировать.</translation>
    </message>
    <message>
        <source>Language pair</source>
        <translation>Языковая пара</translation>
    </message>
    <message>
        <source>The languages to translate from and to.</source>
        <translation>Языки, с которого и на который выполняется перевод.</translation>
    </message>
    <message>
        <source>Translates the text to translate with the chosen language pair.</source>
        <translation>Переводит текст для выбранной языковой пары.</translation>
    </message>
    <message>
        <source>Not available yet.</source>
        <translation>Пока недоступно.</translation>
    </message>
    <message>
        <source>Opens the options menu: window position and size, start with the session, editor layout.</source>
        <translation>Открывает меню параметров: положение и размер окна, запуск вместе с сеансом, расположение редакторов.</translation>
    </message>
    <message>
        <source>Translates text between 29 language pairs. F1 shows About, Ctrl+Q ends the program.</source>
        <translation>Переводит текст для 29 языковых пар. F1 — «О программе», Ctrl+Q — выход из программы.</translation>
    </message>
    <message>
        <source>Translation: %1</source>
        <translation>Перевод: %1</translation>
    </message>
    <message>
        <source>The service address &quot;%1&quot; is not usable.</source>
        <translation>Адрес службы «%1» нельзя использовать.</translation>
    </message>
    <message>
        <source>Some error when getting data from Internet. Please check you connection</source>
        <translation>Ошибка при получении данных из Интернета. Проверьте подключение</translation>
    </message>
</context>
<context>
    <name>tolkoran::ui::Application</name>
    <message>
        <source>Press Ok to ignore and risk data corruption.</source>
        <translation>Нажмите «OK», чтобы продолжить с риском повреждения данных.</translation>
    </message>
    <message>
        <source>Press Cancel to kill the program.</source>
        <translation>Нажмите «Отмена», чтобы завершить программу.</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
</context>
</TS>
