<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_EG">
<context>
    <name>LangPair</name>
    <message>
        <source>Arabic to English</source>
        <translation>من العربية إلى الإنجليزية</translation>
    </message>
    <message>
        <source>Chinese to English</source>
        <translation>من الصينية إلى الإنجليزية</translation>
    </message>
    <message>
        <source>Chinese (Simplified to Traditional)</source>
        <translation>الصينية (من المبسطة إلى التقليدية)</translation>
    </message>
    <message>
        <source>Chinese (Traditional to Simplified)</source>
        <translation>الصينية (من التقليدية إلى المبسطة)</translation>
    </message>
    <message>
        <source>Dutch to English</source>
        <translation>من الهولندية إلى الإنجليزية</translation>
    </message>
    <message>
        <source>English to Arabic</source>
        <translation>من الإنجليزية إلى العربية</translation>
    </message>
    <message>
        <source>English to Chinese (Simplified)</source>
        <translation>من الإنجليزية إلى الصينية (المبسطة)</translation>
    </message>
    <message>
        <source>English to Chinese (Traditional)</source>
        <translation>من الإنجليزية إلى الصينية (التقليدية)</translation>
    </message>
    <message>
        <source>English to Dutch</source>
        <translation>من الإنجليزية إلى الهولندية</translation>
    </message>
    <message>
        <source>English to French</source>
        <translation>من الإنجليزية إلى الفرنسية</translation>
    </message>
    <message>
        <source>English to German</source>
        <translation>من الإنجليزية إلى الألمانية</translation>
    </message>
    <message>
        <source>English to Greek</source>
        <translation>من الإنجليزية إلى اليونانية</translation>
    </message>
    <message>
        <source>English to Italian</source>
        <translation>من الإنجليزية إلى الإيطالية</translation>
    </message>
    <message>
        <source>English to Japanese</source>
        <translation>من الإنجليزية إلى اليابانية</translation>
    </message>
    <message>
        <source>English to Korean</source>
        <translation>من الإنجليزية إلى الكورية</translation>
    </message>
    <message>
        <source>English to Portuguese</source>
        <translation>من الإنجليزية إلى البرتغالية</translation>
    </message>
    <message>
        <source>English to Russian</source>
        <translation>من الإنجليزية إلى الروسية</translation>
    </message>
    <message>
        <source>English to Spanish</source>
        <translation>من الإنجليزية إلى الإسبانية</translation>
    </message>
    <message>
        <source>French to English</source>
        <translation>من الفرنسية إلى الإنجليزية</translation>
    </message>
    <message>
        <source>French to German</source>
        <translation>من الفرنسية إلى الألمانية</translation>
    </message>
    <message>
        <source>German to English</source>
        <translation>من الألمانية إلى الإنجليزية</translation>
    </message>
    <message>
        <source>German to French</source>
        <translation>من الألمانية إلى الفرنسية</translation>
    </message>
    <message>
        <source>Greek to English</source>
        <translation>من اليونانية إلى الإنجليزية</translation>
    </message>
    <message>
        <source>Italian to English</source>
        <translation>من الإيطالية إلى الإنجليزية</translation>
    </message>
    <message>
        <source>Japanese to English</source>
        <translation>من اليابانية إلى الإنجليزية</translation>
    </message>
    <message>
        <source>Korean to English</source>
        <translation>من الكورية إلى الإنجليزية</translation>
    </message>
    <message>
        <source>Portuguese to English</source>
        <translation>من البرتغالية إلى الإنجليزية</translation>
    </message>
    <message>
        <source>Russian to English</source>
        <translation>من الروسية إلى الإنجليزية</translation>
    </message>
    <message>
        <source>Spanish to English</source>
        <translation>من الإسبانية إلى الإنجليزية</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation>RTL</translation>
    </message>
</context>
<context>
    <name>TfrMain</name>
    <message>
        <source>Tolkoran (Powered by Google :)</source>
        <translation>Tolkoran (بدعم من Google :)</translation>
    </message>
    <message>
        <source>Put your text in the box below and press &quot;Translate&quot;</source>
        <translation>اكتب نصك في المربع أدناه واضغط «ترجمة»</translation>
    </message>
    <message>
        <source>&amp;Translate</source>
        <translation>&amp;ترجمة</translation>
    </message>
    <message>
        <source>&amp;Open file storage...</source>
        <translation>&amp;فتح مخزن الملفات...</translation>
    </message>
    <message>
        <source>&amp;Save file storage...</source>
        <translation>&amp;حفظ في مخزن الملفات...</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>خيارات...</translation>
    </message>
    <message>
        <source>Set Vertical Split</source>
        <translation>تقسيم عمودي</translation>
    </message>
    <message>
        <source>Set Horizontal Split</source>
        <translation>تقسيم أفقي</translation>
    </message>
    <message>
        <source>&amp;Run with Windows starts (MS-Windows)</source>
        <translation>&amp;تشغيل مع بدء Windows (MS-Windows)</translation>
    </message>
    <message>
        <source>&amp;Reset Position and Size</source>
        <translation>إ&amp;عادة تعيين الموضع والحجم</translation>
    </message>
    <message>
        <source>About</source>
        <translation>حول</translation>
    </message>
    <message>
        <source>Show Program</source>
        <translation>إظهار البرنامج</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>مساعدة</translation>
    </message>
    <message>
        <source>Tolkoran - by %1</source>
        <translation>Tolkoran - بواسطة %1</translation>
    </message>
    <message>
        <source>Tolkoran, by %1<byte value="xd"/>Go to =&gt; &quot;%2&quot;</source>
        <translation>Tolkoran، بواسطة %1<byte value="xd"/>انتقل إلى =&gt; «%2»</translation>
    </message>
    <message>
        <source>Not available yet!</source>
        <translation>غير متاح بعد!</translation>
    </message>
    <message>
        <source>Do you want reset position and size of window?</source>
        <translation>هل تريد إعادة تعيين موضع النافذة وحجمها؟</translation>
    </message>
    <message>
        <source>The start-up entry could not be changed.</source>
        <translation>تعذّر تغيير مدخل التشغيل التلقائي.</translation>
    </message>
    <message>
        <source>Text to translate</source>
        <translation>النص المراد ترجمته</translation>
    </message>
    <message>
        <source>Write or paste the text here. Translate, or Enter, sends it for translation.</source>
        <translation>اكتب النص هنا أو الصقه. زر «ترجمة» أو مفتاح Enter يرسله للترجمة.</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>الترجمة</translation>
    </message>
    <message>
        <source>The translation appears here when it arrives. It can be edited.</source>
        <translation>تظهر الترجمة هنا عند وصولها. يمكن تحريرها.</translation>
    </message>
    <message>
        <source>Language pair</source>
        <translation>زوج اللغات</translation>
    </message>
    <message>
        <source>The languages to translate from and to.</source>
        <translation>اللغتان المترجَم منها وإليها.</translation>
    </message>
    <message>
        <source>Translates the text to translate with the chosen language pair.</source>
        <translation>يترجم النص بزوج اللغات المختار.</translation>
    </message>
    <message>
        <source>Not available yet.</source>
        <translation>غير متاح بعد.</translation>
    </message>
    <message>
        <source>Opens the options menu: window position and size, start with the session, editor layout.</source>
        <translation>يفتح قائمة الخيارات: موضع النافذة وحجمها، والبدء مع الجلسة، وترتيب المحررين.</translation>
    </message>
    <message>
        <source>Translates text between 29 language pairs. F1 shows About, Ctrl+Q ends the program.</source>
        <translation>يترجم النصوص بين 29 زوجًا من اللغات. F1 يعرض «حول»، وCtrl+Q ينهي البرنامج.</translation>
    </message>
    <message>
        <source>Translation: %1</source>
        <translation>الترجمة: %1</translation>
    </message>
    <message>
        <source>The service address &quot;%1&quot; is not usable.</source>
        <translation>عنوان الخدمة «%1» غير صالح للاستخدام.</translation>
    </message>
    <message>
        <source>Some error when getting data from Internet. Please check you connection</source>
        <translation>حدث خطأ أثناء جلب البيانات من الإنترنت. يُرجى التحقق من اتصالك</translation>
    </message>
</context>
<context>
    <name>tolkoran::ui::Application</name>
    <message>
        <source>Press Ok to ignore and risk data corruption.</source>
        <translation>اضغط «موافق» للتجاهل مع خطر تلف البيانات.</translation>
    </message>
    <message>
        <source>Press Cancel to kill the program.</source>
        <translation>اضغط «إلغاء» لإنهاء البرنامج.</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>خطأ غير معروف</translation>
    </message>
</context>
</TS>
