<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Failure</name>
    <message>
        <source>This computer could not translate the text.</source>
        <translation>Этот компьютер не смог перевести текст.</translation>
    </message>
    <message>
        <source>Tolkoran&apos;s translation service on this computer did not answer.</source>
        <translation>Служба перевода Tolkoran на этом компьютере не ответила.</translation>
    </message>
    <message>
        <source>%1 cannot be translated on this computer.</source>
        <translation>%1: перевод на этом компьютере невозможен.</translation>
    </message>
    <message>
        <source>Installing %1 from Debian brings it; or add a translation server that offers the pair with Options → Translation Servers... (kept in %2).</source>
        <translation>Установка %1 из Debian добавит это направление; или добавьте сервер перевода, который его предлагает, через «Параметры → Серверы перевода...» (хранится в %2).</translation>
    </message>
    <message>
        <source>Debian has no package for it: add a translation server that offers the pair with Options → Translation Servers... (kept in %1).</source>
        <translation>В Debian нет пакета для этого направления: добавьте сервер перевода, который его предлагает, через «Параметры → Серверы перевода...» (хранится в %1).</translation>
    </message>
</context>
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
    <name>Language</name>
    <message>
        <source>Arabic</source>
        <translation>арабский</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>китайский</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>нидерландский</translation>
    </message>
    <message>
        <source>English</source>
        <translation>английский</translation>
    </message>
    <message>
        <source>French</source>
        <translation>французский</translation>
    </message>
    <message>
        <source>German</source>
        <translation>немецкий</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>греческий</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>итальянский</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>японский</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>корейский</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>португальский</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>русский</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>испанский</translation>
    </message>
    <message>
        <source>This looks like %1: Ctrl+L for %2</source>
        <translation>Похоже, это %1: Ctrl+L для направления «%2»</translation>
    </message>
    <message>
        <source>Translated as %1: %2</source>
        <translation>Переведено как %1: %2</translation>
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
        <translation>Соединение с %1 отклонено.</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; was not found.</source>
        <translation>Имя «%1» не найдено.</translation>
    </message>
    <message>
        <source>The connection to %1 failed: %2.</source>
        <translation>Сбой соединения с %1: %2.</translation>
    </message>
    <message>
        <source>The connection to %1 closed before the answer was complete.</source>
        <translation>Соединение с %1 закрылось до того, как ответ был получен полностью.</translation>
    </message>
    <message>
        <source>The answer from %1 cannot be read: %2.</source>
        <translation>Не удаётся прочитать ответ от %1: %2.</translation>
    </message>
    <message>
        <source>The request cannot be sent: %1.</source>
        <translation>Не удаётся отправить запрос: %1.</translation>
    </message>
    <message>
        <source>No complete answer came from %1 within the time limit of %2.</source>
        <translation>От %1 не пришёл полный ответ за отведённое время (%2).</translation>
    </message>
    <message>
        <source>The connection to %1 could not be established.</source>
        <translation>Не удалось установить соединение с %1.</translation>
    </message>
</context>
<context>
    <name>TfrMain</name>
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
    <message>
        <source>Opens a text file into the text to translate.</source>
        <translation>Открывает текстовый файл как текст для перевода.</translation>
    </message>
    <message>
        <source>Saves the translation to a text file.</source>
        <translation>Сохраняет перевод в текстовый файл.</translation>
    </message>
    <message>
        <source>The file is not text: it holds NUL characters.</source>
        <translation>Файл не текстовый: он содержит символы NUL.</translation>
    </message>
    <message>
        <source>The file is not text: it holds NUL bytes.</source>
        <translation>Файл не текстовый: он содержит байты NUL.</translation>
    </message>
    <message>
        <source>The file starts as UTF-8 but is not valid UTF-8.</source>
        <translation>Файл начинается как UTF-8, но не является корректным UTF-8.</translation>
    </message>
    <message>
        <source>The file is not text in an encoding the program recognises.</source>
        <translation>Файл не является текстом в кодировке, которую распознаёт программа.</translation>
    </message>
    <message>
        <source>Text files (*.txt *.text *.md *.csv *.srt);;All files (*)</source>
        <translation>Текстовые файлы (*.txt *.text *.md *.csv *.srt);;Все файлы (*)</translation>
    </message>
    <message>
        <source>The file is larger than %1 MiB, more than the program opens.</source>
        <translation>Файл больше %1 МиБ — больше, чем открывает программа.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be opened.

%2</source>
        <translation>Не удаётся открыть файл «%1».

%2</translation>
    </message>
    <message>
        <source>%1 (%2) - %3</source>
        <translation>%1 (%2) - %3</translation>
    </message>
    <message>
        <source>The file starts as %1 but cannot be read as %1.</source>
        <translation>Файл начинается как %1, но не читается как %1.</translation>
    </message>
    <message>
        <source>translation</source>
        <translation>перевод</translation>
    </message>
    <message>
        <source>Save the translation</source>
        <translation>Сохранить перевод</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be saved.

%2</source>
        <translation>Не удаётся сохранить файл «%1».

%2</translation>
    </message>
    <message>
        <source>Partial translation: %1 of %2 pieces</source>
        <translation>Частичный перевод: %1 из %2 частей</translation>
    </message>
    <message>
        <source>System-wide Shortcut</source>
        <translation>Глобальное сочетание клавиш</translation>
    </message>
    <message>
        <source>Press the keys that translate the selected text from any program (Clear switches the shortcut off):</source>
        <translation>Нажмите клавиши, которые будут переводить выделенный текст из любой программы («Очистить» отключает сочетание):</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Nothing to translate: %1</source>
        <translation>Нечего переводить: %1</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выключено</translation>
    </message>
    <message>
        <source>%1, waiting for the desktop</source>
        <translation>%1, ожидание ответа рабочего стола</translation>
    </message>
    <message>
        <source>%1, used by another program</source>
        <translation>%1, занято другой программой</translation>
    </message>
    <message>
        <source>not offered by this desktop</source>
        <translation>не поддерживается этим рабочим столом</translation>
    </message>
    <message>
        <source>System-wide Shortcut (%1)...</source>
        <translation>Глобальное сочетание клавиш (%1)...</translation>
    </message>
    <message>
        <source>OpenDocument text</source>
        <translation>Текст OpenDocument</translation>
    </message>
    <message>
        <source>OpenDocument spreadsheet</source>
        <translation>Электронная таблица OpenDocument</translation>
    </message>
    <message>
        <source>OpenDocument presentation</source>
        <translation>Презентация OpenDocument</translation>
    </message>
    <message>
        <source>Word document</source>
        <translation>Документ Word</translation>
    </message>
    <message>
        <source>Excel workbook</source>
        <translation>Книга Excel</translation>
    </message>
    <message>
        <source>PowerPoint presentation</source>
        <translation>Презентация PowerPoint</translation>
    </message>
    <message>
        <source>web page</source>
        <translation>веб-страница</translation>
    </message>
    <message>
        <source>RTF document</source>
        <translation>Документ RTF</translation>
    </message>
    <message>
        <source>Close the Document</source>
        <translation>Закрыть документ</translation>
    </message>
    <message>
        <source>document</source>
        <translation>документ</translation>
    </message>
    <message>
        <source>Documents and text files (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf *.txt *.text *.md *.csv *.srt);;Documents (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf);;</source>
        <translation>Документы и текстовые файлы (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf *.txt *.text *.md *.csv *.srt);;Документы (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf);;</translation>
    </message>
    <message>
        <source>The document is larger than %1 MiB, more than the program translates.</source>
        <translation>Документ больше %1 МиБ — больше, чем переводит программа.</translation>
    </message>
    <message>
        <source>Reading the document &quot;%1&quot;...</source>
        <translation>Чтение документа «%1»...</translation>
    </message>
    <message>
        <source>Translating the document: step %1 of %2</source>
        <translation>Перевод документа: шаг %1 из %2</translation>
    </message>
    <message>
        <source>The document was translated as &quot;%1&quot;; the list now shows &quot;%2&quot;. Save the translation as &quot;%1&quot;?</source>
        <translation>Документ переведён как «%1»; в списке теперь «%2». Сохранить перевод как «%1»?</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Все файлы (*)</translation>
    </message>
    <message>
        <source>Save the translated document</source>
        <translation>Сохранить переведённый документ</translation>
    </message>
    <message>
        <source>Open a document or text file</source>
        <translation>Открыть документ или текстовый файл</translation>
    </message>
    <message>
        <source>The autostart entry %1 is not a regular file of at most 64 KiB; Tolkoran leaves it as it is.</source>
        <translation>Запись автозапуска %1 — не обычный файл размером не более 64 КиБ; Tolkoran оставляет её как есть.</translation>
    </message>
    <message>
        <source>There is no translation to save yet: press Translate first.</source>
        <translation>Сохранять пока нечего: сначала нажмите «Перевести».</translation>
    </message>
    <message>
        <source>Stopping after piece %1 of %2</source>
        <translation>Остановка после части %1 из %2</translation>
    </message>
    <message>
        <source>Translating: piece %1 of %2 (Translate again stops)</source>
        <translation>Перевод: часть %1 из %2 («Перевести» ещё раз остановит)</translation>
    </message>
    <message>
        <source>The service&apos;s answer holds no translation.</source>
        <translation>Ответ службы не содержит перевода.</translation>
    </message>
    <message>
        <source>The service answered %1.</source>
        <translation>Служба ответила: %1.</translation>
    </message>
    <message>
        <source>Tolkoran</source>
        <translation>Tolkoran</translation>
    </message>
    <message>
        <source>Tolkoran %1, by %2</source>
        <translation>Tolkoran %1, автор: %2</translation>
    </message>
    <message>
        <source>Licence: none published yet; all rights are reserved by its authors.</source>
        <translation>Лицензия: пока не опубликована; все права принадлежат авторам.</translation>
    </message>
    <message>
        <source>Swap the languages</source>
        <translation>Поменять языки местами</translation>
    </message>
    <message>
        <source>Take the offered pair</source>
        <translation>Принять предложенное направление</translation>
    </message>
    <message>
        <source>The list has no pair the other way round from %1; nothing was changed.</source>
        <translation>В списке нет обратного направления для «%1»; ничего не изменено.</translation>
    </message>
    <message>
        <source>The translation service is not answering now, so the engines in use are not known.</source>
        <translation>Служба перевода сейчас не отвечает, поэтому используемые движки неизвестны.</translation>
    </message>
    <message>
        <source>No engine can translate on this computer yet.</source>
        <translation>На этом компьютере пока ни один движок не может переводить.</translation>
    </message>
    <message>
        <source>Translating with:</source>
        <translation>Перевод выполняют:</translation>
    </message>
    <message>
        <source>Translation Servers...</source>
        <translation>Серверы перевода...</translation>
    </message>
    <message>
        <source>Read Aloud</source>
        <translation>Прочитать вслух</translation>
    </message>
    <message>
        <source>Stop Reading</source>
        <translation>Остановить чтение</translation>
        <source>Translate a Screen Area</source>
        <translation>Перевести область экрана</translation>
    </message>
    <message>
        <source>The screen cannot be captured: %1</source>
        <translation>Не удаётся снять изображение экрана: %1</translation>
    </message>
    <message>
        <source>the screenshot portal&apos;s picture cannot be read.</source>
        <translation>не удаётся прочитать изображение от портала снимков экрана.</translation>
    </message>
    <message>
        <source>no text was found in the screen area.</source>
        <translation>в области экрана не найден текст.</translation>
    </message>
    <message>
        <source>Text in this pair&apos;s source language cannot be read from the screen: its recognition data is not installed.

Install the package %1 and try again.</source>
        <translation>Текст на исходном языке этой пары нельзя прочитать с экрана: данные для его распознавания не установлены.

Установите пакет %1 и повторите попытку.</translation>
    </message>
    <message>
        <source>The text in the screen area could not be read: %1</source>
        <translation>Не удалось прочитать текст в области экрана: %1</translation>
    </message>
    <message>
        <source>The screen cannot be captured here: this window system lets the program take no picture of it.</source>
        <translation>Здесь нельзя снять изображение экрана: эта оконная система не позволяет программе его получить.</translation>
    </message>
    <message>
        <source>Translate a screen area</source>
        <translation>Перевести область экрана</translation>
    </message>
    <message>
        <source>Screen Area Shortcut (%1)...</source>
        <translation>Сочетание клавиш для области экрана (%1)...</translation>
    </message>
    <message>
        <source>Press the keys that freeze the screen to translate an area of it from any program (Clear switches the shortcut off):</source>
        <translation>Нажмите клавиши, которые из любой программы замораживают экран, чтобы перевести его область (Очистить отключает сочетание):</translation>
    </message>
</context>
<context>
    <name>tolkoran::GlobalShortcut</name>
    <message>
        <source>This desktop offers programs no system-wide shortcut; bind &quot;%1&quot; to a key in its keyboard settings.</source>
        <translation>Этот рабочий стол не предоставляет программам глобальных сочетаний клавиш; назначьте команду «%1» клавише в его настройках клавиатуры.</translation>
    </message>
    <message>
        <source>The key %1 is not on this keyboard.</source>
        <translation>Клавиши %1 нет на этой клавиатуре.</translation>
    </message>
    <message>
        <source>The shortcut %1 is used by another program.</source>
        <translation>Сочетание клавиш %1 используется другой программой.</translation>
    </message>
</context>
<context>
    <name>tolkoran::OcrClient</name>
    <message>
        <source>the text recognition took too long and was stopped.</source>
        <translation>распознавание текста заняло слишком много времени и было остановлено.</translation>
    </message>
    <message>
        <source>the text recognition helper %1 could not be started: %2</source>
        <translation>не удалось запустить вспомогательную программу распознавания текста %1: %2</translation>
    </message>
    <message>
        <source>the text recognition helper stopped unexpectedly; it will be started again next time.</source>
        <translation>вспомогательная программа распознавания текста неожиданно завершилась; в следующий раз она будет запущена снова.</translation>
    </message>
</context>
<context>
    <name>tolkoran::PickText</name>
    <message>
        <source>the selection is empty</source>
        <translation>выделение пусто</translation>
    </message>
    <message>
        <source>the clipboard is empty</source>
        <translation>буфер обмена пуст</translation>
    </message>
    <message>
        <source>the selection holds no text</source>
        <translation>в выделении нет текста</translation>
    </message>
    <message>
        <source>the clipboard holds no text</source>
        <translation>в буфере обмена нет текста</translation>
    </message>
    <message>
        <source>the selection was not handed over in time</source>
        <translation>выделение не было передано вовремя</translation>
    </message>
    <message>
        <source>the clipboard was not handed over in time</source>
        <translation>буфер обмена не был передан вовремя</translation>
    </message>
    <message>
        <source>the selection was not handed over (%1)</source>
        <translation>выделение не было передано (%1)</translation>
    </message>
    <message>
        <source>the clipboard was not handed over (%1)</source>
        <translation>буфер обмена не был передан (%1)</translation>
    </message>
    <message>
        <source>wl-paste from wl-clipboard is not installed</source>
        <translation>wl-paste из пакета wl-clipboard не установлен</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>the selection and the clipboard are empty.</source>
        <translation>выделение и буфер обмена пусты.</translation>
    </message>
    <message>
        <source>the selection and the clipboard hold no text.</source>
        <translation>в выделении и буфере обмена нет текста.</translation>
    </message>
    <message>
        <source>%1 and %2.</source>
        <translation>%1, и %2.</translation>
    </message>
</context>
<context>
    <name>tolkoran::PortalShortcut</name>
    <message>
        <source>the desktop made no shortcut session</source>
        <translation>рабочий стол не создал сеанс сочетаний клавиш</translation>
    </message>
    <message>
        <source>Translate the selection</source>
        <translation>Перевести выделенный текст</translation>
    </message>
    <message>
        <source>The desktop did not give Tolkoran its shortcut.</source>
        <translation>Рабочий стол не предоставил Tolkoran его сочетание клавиш.</translation>
    </message>
    <message>
        <source>the desktop refused the shortcut</source>
        <translation>рабочий стол отклонил сочетание клавиш</translation>
    </message>
    <message>
        <source>The desktop gave the shortcut %1.</source>
        <translation>Рабочий стол назначил сочетание клавиш %1.</translation>
    </message>
    <message>
        <source>The system-wide shortcut could not be set up (%1).</source>
        <translation>Не удалось настроить глобальное сочетание клавиш (%1).</translation>
    </message>
</context>
<context>
    <name>tolkoran::ProgramSettings</name>
    <message>
        <source>The settings file %1 cannot be read; Tolkoran uses its default settings.</source>
        <translation>Не удаётся прочитать файл настроек %1; Tolkoran использует настройки по умолчанию.</translation>
    </message>
    <message>
        <source>The settings file %1 names no usable shortcut (&quot;%2&quot;); Tolkoran uses its default settings.</source>
        <translation>В файле настроек %1 нет пригодного сочетания клавиш («%2»); Tolkoran использует настройки по умолчанию.</translation>
    </message>
    <message>
        <source>The folder of %1 could not be made.</source>
        <translation>Не удалось создать папку для %1.</translation>
    </message>
    <message>
        <source>The damaged settings file %1 could not be moved aside.</source>
        <translation>Не удалось отложить в сторону повреждённый файл настроек %1.</translation>
    </message>
    <message>
        <source>The settings could not be written to %1.</source>
        <translation>Не удалось записать настройки в %1.</translation>
    </message>
    <message>
        <source>A modifier key alone cannot be a shortcut: press it together with another key.</source>
        <translation>Клавиша-модификатор сама по себе не может быть сочетанием: нажмите её вместе с другой клавишей.</translation>
    </message>
    <message>
        <source>%1 without Ctrl, Alt or Super would be taken from every other program: choose a combination with one of them.</source>
        <translation>%1 без Ctrl, Alt или Super отнимет эту клавишу у всех остальных программ: выберите сочетание с одной из них.</translation>
    </message>
    <message>
        <source>The settings file %1 is not a regular file of at most %2 KiB; Tolkoran uses its default settings and leaves the file as it is.</source>
        <translation>Файл настроек %1 — не обычный файл размером не более %2 КиБ; Tolkoran использует настройки по умолчанию и оставляет файл как есть.</translation>
    </message>
    <message>
        <source>The settings file %1 is not a regular file of at most %2 KiB; it is left as it is, and the settings were not saved.</source>
        <translation>Файл настроек %1 — не обычный файл размером не более %2 КиБ; он оставлен как есть, настройки не сохранены.</translation>
    </message>
</context>
<context>
    <name>tolkoran::ScreenshotPortal</name>
    <message>
        <source>the desktop&apos;s screenshot portal did not answer.</source>
        <translation>портал снимков экрана рабочего стола не ответил.</translation>
    </message>
    <message>
        <source>no session bus answers, so no screenshot portal either.</source>
        <translation>шина сеанса не отвечает, а значит, и портал снимков экрана тоже.</translation>
    </message>
    <message>
        <source>no screenshot portal answers on this desktop (xdg-desktop-portal with a back end such as xdg-desktop-portal-wlr or xdg-desktop-portal-gnome).</source>
        <translation>на этом рабочем столе не отвечает ни один портал снимков экрана (xdg-desktop-portal с модулем вроде xdg-desktop-portal-wlr или xdg-desktop-portal-gnome).</translation>
    </message>
    <message>
        <source>the screenshot portal refused: %1</source>
        <translation>портал снимков экрана отказал: %1</translation>
    </message>
    <message>
        <source>the desktop did not give a picture of the screen.</source>
        <translation>рабочий стол не предоставил изображение экрана.</translation>
    </message>
    <message>
        <source>the screenshot portal&apos;s picture cannot be read.</source>
        <translation>не удаётся прочитать изображение от портала снимков экрана.</translation>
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
<context>
    <name>tolkoran::ui::PairMarks</name>
    <message>
        <source>Words only, from %1</source>
        <translation>Только слова, из %1</translation>
    </message>
    <message>
        <source>Its translation server cannot be used now</source>
        <translation>Его сервер перевода сейчас недоступен</translation>
    </message>
    <message>
        <source>Needs a translation server</source>
        <translation>Нужен сервер перевода</translation>
    </message>
    <message>
        <source>Apertium, on this computer</source>
        <translation>Apertium, на этом компьютере</translation>
    </message>
    <message>
        <source>OpenCC, on this computer</source>
        <translation>OpenCC, на этом компьютере</translation>
    </message>
    <message>
        <source>The dictionary %1, on this computer</source>
        <translation>Словарь %1, на этом компьютере</translation>
    </message>
    <message>
        <source>The translation server %1</source>
        <translation>Сервер перевода %1</translation>
    </message>
</context>
<context>
    <name>tolkoran::ui::Reader</name>
    <message>
        <source>Reading aloud needs the desktop&apos;s speech service through Qt: install the package qt6-speech-speechd-plugin.</source>
        <translation>Для чтения вслух Qt нужна речевая служба рабочего стола: установите пакет qt6-speech-speechd-plugin.</translation>
    </message>
    <message>
        <source>Reading aloud needs the speech service: install the package speech-dispatcher.</source>
        <translation>Для чтения вслух нужна речевая служба: установите пакет speech-dispatcher.</translation>
    </message>
    <message>
        <source>No voice of the speech service reads %1: install the package speech-dispatcher-espeak-ng.</source>
        <translation>Ни один голос речевой службы не читает язык %1: установите пакет speech-dispatcher-espeak-ng.</translation>
    </message>
</context>
<context>
    <name>tolkoran::ui::ServersDialog</name>
    <message>
        <source>Translation Servers</source>
        <translation>Серверы перевода</translation>
    </message>
    <message>
        <source>The servers in %1, asked in this order for the pairs this computer cannot translate. The translation service reads the file when it starts.</source>
        <translation>Серверы из %1, к которым в этом порядке обращаются за направлениями, которые этот компьютер перевести не может. Служба перевода читает файл при запуске.</translation>
    </message>
    <message>
        <source>Translation servers</source>
        <translation>Серверы перевода</translation>
    </message>
    <message>
        <source>&amp;Kind:</source>
        <translation>&amp;Тип:</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Адрес:</translation>
    </message>
    <message>
        <source>API ke&amp;y:</source>
        <translation>&amp;Ключ API:</translation>
    </message>
    <message>
        <source>A&amp;dd</source>
        <translation>&amp;Добавить</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Удалить</translation>
    </message>
    <message>
        <source>&amp;Check</source>
        <translation>&amp;Проверить</translation>
    </message>
    <message>
        <source>%1 cannot be read; it is left as it is.</source>
        <translation>Не удаётся прочитать %1; файл оставлен как есть.</translation>
    </message>
    <message>
        <source>%1 is not a settings file (line %2); it is left as it is.</source>
        <translation>%1 не является файлом настроек (строка %2); файл оставлен как есть.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an http:// or https:// address.</source>
        <translation>«%1» не является адресом http:// или https://.</translation>
    </message>
    <message>
        <source>Added %1; OK saves it.</source>
        <translation>Добавлен %1; OK сохраняет его.</translation>
    </message>
    <message>
        <source>Asking %1 for its pairs...</source>
        <translation>Запрос направлений у %1...</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2</source>
        <translation>%1 недоступен: %2</translation>
    </message>
    <message>
        <source>%1 lists no pairs.</source>
        <translation>%1 не сообщает ни одного направления.</translation>
    </message>
    <message>
        <source>%1 offers %2 pairs: %3</source>
        <translation>%1 предлагает направлений: %2: %3</translation>
    </message>
    <message>
        <source>%1 was not read, so it is not written over.</source>
        <translation>%1 не был прочитан, поэтому не перезаписывается.</translation>
    </message>
    <message>
        <source>The folder of %1 cannot be made.</source>
        <translation>Не удаётся создать папку для %1.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>Не удаётся записать %1: %2</translation>
    </message>
</context>
</TS>
