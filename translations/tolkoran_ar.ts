<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_EG">
<context>
    <name>Failure</name>
    <message>
        <source>This computer could not translate the text.</source>
        <translation>تعذّر على هذا الحاسوب ترجمة النص.</translation>
    </message>
    <message>
        <source>Tolkoran&apos;s translation service on this computer did not answer.</source>
        <translation>لم تستجب خدمة الترجمة الخاصة بـ Tolkoran على هذا الحاسوب.</translation>
    </message>
    <message>
        <source>%1 cannot be translated on this computer.</source>
        <translation>لا يمكن ترجمة %1 على هذا الحاسوب.</translation>
    </message>
    <message>
        <source>Installing %1 from Debian brings it; or add a translation server that offers the pair with Options → Translation Servers... (kept in %2).</source>
        <translation>تثبيت %1 من دبيان يوفّره؛ أو أضف خادم ترجمة يقدّم هذا الزوج من الخيارات ← خوادم الترجمة... (يُحفظ في %2).</translation>
    </message>
    <message>
        <source>Debian has no package for it: add a translation server that offers the pair with Options → Translation Servers... (kept in %1).</source>
        <translation>لا توجد في دبيان حزمة لذلك: أضف خادم ترجمة يقدّم هذا الزوج من الخيارات ← خوادم الترجمة... (يُحفظ في %1).</translation>
    </message>
</context>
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
    <name>Language</name>
    <message>
        <source>Arabic</source>
        <translation>العربية</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>الصينية</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>الهولندية</translation>
    </message>
    <message>
        <source>English</source>
        <translation>الإنجليزية</translation>
    </message>
    <message>
        <source>French</source>
        <translation>الفرنسية</translation>
    </message>
    <message>
        <source>German</source>
        <translation>الألمانية</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>اليونانية</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>الإيطالية</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>اليابانية</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>الكورية</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>البرتغالية</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>الروسية</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>الإسبانية</translation>
    </message>
    <message>
        <source>This looks like %1: Ctrl+L for %2</source>
        <translation>يبدو أن هذا النص باللغة %1: Ctrl+L لـ %2</translation>
    </message>
    <message>
        <source>Translated as %1: %2</source>
        <translation>تُرجم على أنه %1: %2</translation>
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
    <name>TLHTTPClientComponent</name>
    <message>
        <source>The connection to %1 was refused.</source>
        <translation>رُفض الاتصال بـ %1.</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; was not found.</source>
        <translation>لم يُعثر على الاسم «%1».</translation>
    </message>
    <message>
        <source>The connection to %1 failed: %2.</source>
        <translation>فشل الاتصال بـ %1: %2.</translation>
    </message>
    <message>
        <source>The connection to %1 closed before the answer was complete.</source>
        <translation>أُغلق الاتصال بـ %1 قبل اكتمال الرد.</translation>
    </message>
    <message>
        <source>The answer from %1 cannot be read: %2.</source>
        <translation>تعذّرت قراءة الرد من %1: %2.</translation>
    </message>
    <message>
        <source>The request cannot be sent: %1.</source>
        <translation>تعذّر إرسال الطلب: %1.</translation>
    </message>
    <message>
        <source>No complete answer came from %1 within the time limit of %2.</source>
        <translation>لم يصل رد كامل من %1 خلال المهلة الزمنية البالغة %2.</translation>
    </message>
    <message>
        <source>The connection to %1 could not be established.</source>
        <translation>تعذّر إنشاء الاتصال بـ %1.</translation>
    </message>
</context>
<context>
    <name>TfrMain</name>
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
    <message>
        <source>Opens a text file into the text to translate.</source>
        <translation>يفتح ملفًا نصيًا ليكون النص المراد ترجمته.</translation>
    </message>
    <message>
        <source>Saves the translation to a text file.</source>
        <translation>يحفظ الترجمة في ملف نصي.</translation>
    </message>
    <message>
        <source>The file is not text: it holds NUL characters.</source>
        <translation>الملف ليس نصًا: يحتوي على محارف NUL.</translation>
    </message>
    <message>
        <source>The file is not text: it holds NUL bytes.</source>
        <translation>الملف ليس نصًا: يحتوي على بايتات NUL.</translation>
    </message>
    <message>
        <source>The file starts as UTF-8 but is not valid UTF-8.</source>
        <translation>يبدأ الملف بترميز UTF-8 لكنه ليس UTF-8 صالحًا.</translation>
    </message>
    <message>
        <source>The file is not text in an encoding the program recognises.</source>
        <translation>الملف ليس نصًا بترميز يتعرّف عليه البرنامج.</translation>
    </message>
    <message>
        <source>Text files (*.txt *.text *.md *.csv *.srt);;All files (*)</source>
        <translation>ملفات نصية (*.txt *.text *.md *.csv *.srt);;كل الملفات (*)</translation>
    </message>
    <message>
        <source>The file is larger than %1 MiB, more than the program opens.</source>
        <translation>حجم الملف أكبر من %1 ميبيبايت، وهو أكثر مما يفتحه البرنامج.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be opened.

%2</source>
        <translation>تعذّر فتح الملف &quot;%1&quot;.

%2</translation>
    </message>
    <message>
        <source>%1 (%2) - %3</source>
        <translation>%1 (%2) - %3</translation>
    </message>
    <message>
        <source>The file starts as %1 but cannot be read as %1.</source>
        <translation>يبدأ الملف بترميز %1 لكن لا يمكن قراءته بترميز %1.</translation>
    </message>
    <message>
        <source>translation</source>
        <translation>ترجمة</translation>
    </message>
    <message>
        <source>Save the translation</source>
        <translation>حفظ الترجمة</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be saved.

%2</source>
        <translation>تعذّر حفظ الملف &quot;%1&quot;.

%2</translation>
    </message>
    <message>
        <source>Partial translation: %1 of %2 pieces</source>
        <translation>ترجمة جزئية: %1 من %2 أجزاء</translation>
    </message>
    <message>
        <source>System-wide Shortcut</source>
        <translation>اختصار على مستوى النظام</translation>
    </message>
    <message>
        <source>Press the keys that translate the selected text from any program (Clear switches the shortcut off):</source>
        <translation>اضغط المفاتيح التي تترجم النص المحدد من أي برنامج (يوقف «مسح» الاختصار):</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>مسح</translation>
    </message>
    <message>
        <source>Nothing to translate: %1</source>
        <translation>لا يوجد ما يُترجم: %1</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>متوقف</translation>
    </message>
    <message>
        <source>%1, waiting for the desktop</source>
        <translation>%1، في انتظار سطح المكتب</translation>
    </message>
    <message>
        <source>%1, used by another program</source>
        <translation>%1، يستخدمه برنامج آخر</translation>
    </message>
    <message>
        <source>not offered by this desktop</source>
        <translation>لا يوفره سطح المكتب هذا</translation>
    </message>
    <message>
        <source>System-wide Shortcut (%1)...</source>
        <translation>اختصار على مستوى النظام (%1)...</translation>
    </message>
    <message>
        <source>OpenDocument text</source>
        <translation>نص OpenDocument</translation>
    </message>
    <message>
        <source>OpenDocument spreadsheet</source>
        <translation>جدول بيانات OpenDocument</translation>
    </message>
    <message>
        <source>OpenDocument presentation</source>
        <translation>عرض تقديمي OpenDocument</translation>
    </message>
    <message>
        <source>Word document</source>
        <translation>مستند Word</translation>
    </message>
    <message>
        <source>Excel workbook</source>
        <translation>مصنف Excel</translation>
    </message>
    <message>
        <source>PowerPoint presentation</source>
        <translation>عرض تقديمي PowerPoint</translation>
    </message>
    <message>
        <source>web page</source>
        <translation>صفحة ويب</translation>
    </message>
    <message>
        <source>RTF document</source>
        <translation>مستند RTF</translation>
    </message>
    <message>
        <source>Close the Document</source>
        <translation>إغلاق المستند</translation>
    </message>
    <message>
        <source>document</source>
        <translation>مستند</translation>
    </message>
    <message>
        <source>Documents and text files (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf *.txt *.text *.md *.csv *.srt);;Documents (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf);;</source>
        <translation>المستندات والملفات النصية (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf *.txt *.text *.md *.csv *.srt);;المستندات (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf);;</translation>
    </message>
    <message>
        <source>The document is larger than %1 MiB, more than the program translates.</source>
        <translation>المستند أكبر من %1 ميبيبايت، وهو أكثر مما يترجمه البرنامج.</translation>
    </message>
    <message>
        <source>Reading the document &quot;%1&quot;...</source>
        <translation>جارٍ قراءة المستند &quot;%1&quot;...</translation>
    </message>
    <message>
        <source>Translating the document: step %1 of %2</source>
        <translation>جارٍ ترجمة المستند: الخطوة %1 من %2</translation>
    </message>
    <message>
        <source>The document was translated as &quot;%1&quot;; the list now shows &quot;%2&quot;. Save the translation as &quot;%1&quot;?</source>
        <translation>تُرجم المستند بالزوج &quot;%1&quot;؛ وتعرض القائمة الآن &quot;%2&quot;. هل تريد حفظ الترجمة بالزوج &quot;%1&quot;؟</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>كل الملفات (*)</translation>
    </message>
    <message>
        <source>Save the translated document</source>
        <translation>حفظ المستند المترجم</translation>
    </message>
    <message>
        <source>Open a document or text file</source>
        <translation>فتح مستند أو ملف نصي</translation>
    </message>
    <message>
        <source>The autostart entry %1 is not a regular file of at most 64 KiB; Tolkoran leaves it as it is.</source>
        <translation>مدخل التشغيل التلقائي %1 ليس ملفًا عاديًا لا يتجاوز 64 كيلوبايت؛ يتركه Tolkoran كما هو.</translation>
    </message>
    <message>
        <source>There is no translation to save yet: press Translate first.</source>
        <translation>لا توجد ترجمة لحفظها بعد: اضغط «ترجم» أولًا.</translation>
    </message>
    <message>
        <source>Stopping after piece %1 of %2</source>
        <translation>التوقف بعد الجزء %1 من %2</translation>
    </message>
    <message>
        <source>Translating: piece %1 of %2 (Translate again stops)</source>
        <translation>جارٍ الترجمة: الجزء %1 من %2 (اضغط «ترجم» مرة أخرى للإيقاف)</translation>
    </message>
    <message>
        <source>The service&apos;s answer holds no translation.</source>
        <translation>لا يحتوي رد الخدمة على أي ترجمة.</translation>
    </message>
    <message>
        <source>The service answered %1.</source>
        <translation>أجابت الخدمة بـ %1.</translation>
    </message>
    <message>
        <source>Tolkoran</source>
        <translation>Tolkoran</translation>
    </message>
    <message>
        <source>Tolkoran %1, by %2</source>
        <translation>Tolkoran %1، من %2</translation>
    </message>
    <message>
        <source>Licence: none published yet; all rights are reserved by its authors.</source>
        <translation>الترخيص: لم يُنشر بعد؛ جميع الحقوق محفوظة لمؤلفيه.</translation>
    </message>
    <message>
        <source>Swap the languages</source>
        <translation>تبديل اللغتين</translation>
    </message>
    <message>
        <source>Take the offered pair</source>
        <translation>اعتماد الزوج المقترح</translation>
    </message>
    <message>
        <source>The list has no pair the other way round from %1; nothing was changed.</source>
        <translation>لا تحتوي القائمة على الزوج المعاكس لـ %1؛ لم يتغير شيء.</translation>
    </message>
    <message>
        <source>The translation service is not answering now, so the engines in use are not known.</source>
        <translation>خدمة الترجمة لا تستجيب الآن، لذا فالمحركات المستخدمة غير معروفة.</translation>
    </message>
    <message>
        <source>No engine can translate on this computer yet.</source>
        <translation>لا يوجد بعد محرك يمكنه الترجمة على هذا الحاسوب.</translation>
    </message>
    <message>
        <source>Translating with:</source>
        <translation>تتم الترجمة باستخدام:</translation>
    </message>
    <message>
        <source>Translation Servers...</source>
        <translation>خوادم الترجمة...</translation>
    </message>
    <message>
        <source>Read Aloud</source>
        <translation>قراءة بصوت عالٍ</translation>
    </message>
    <message>
        <source>Stop Reading</source>
        <translation>إيقاف القراءة</translation>
        <source>Translate a Screen Area</source>
        <translation>ترجمة منطقة من الشاشة</translation>
    </message>
    <message>
        <source>The screen cannot be captured: %1</source>
        <translation>لا يمكن التقاط الشاشة: %1</translation>
    </message>
    <message>
        <source>the screenshot portal&apos;s picture cannot be read.</source>
        <translation>تتعذّر قراءة صورة بوابة لقطات الشاشة.</translation>
    </message>
    <message>
        <source>no text was found in the screen area.</source>
        <translation>لم يُعثر على نص في منطقة الشاشة.</translation>
    </message>
    <message>
        <source>Text in this pair&apos;s source language cannot be read from the screen: its recognition data is not installed.

Install the package %1 and try again.</source>
        <translation>لا يمكن قراءة نص بلغة المصدر لهذا الزوج من الشاشة: بيانات التعرّف عليها غير مثبّتة.

ثبّت الحزمة %1 ثم حاول مرة أخرى.</translation>
    </message>
    <message>
        <source>The text in the screen area could not be read: %1</source>
        <translation>تعذّرت قراءة النص في منطقة الشاشة: %1</translation>
    </message>
    <message>
        <source>The screen cannot be captured here: this window system lets the program take no picture of it.</source>
        <translation>لا يمكن التقاط الشاشة هنا: نظام النوافذ هذا لا يسمح للبرنامج بأخذ صورة لها.</translation>
    </message>
    <message>
        <source>Translate a screen area</source>
        <translation>ترجمة منطقة من الشاشة</translation>
    </message>
    <message>
        <source>Screen Area Shortcut (%1)...</source>
        <translation>اختصار منطقة الشاشة (%1)...</translation>
    </message>
    <message>
        <source>Press the keys that freeze the screen to translate an area of it from any program (Clear switches the shortcut off):</source>
        <translation>اضغط المفاتيح التي تجمّد الشاشة لترجمة منطقة منها من أي برنامج (المسح يوقف الاختصار):</translation>
    </message>
</context>
<context>
    <name>tolkoran::GlobalShortcut</name>
    <message>
        <source>This desktop offers programs no system-wide shortcut; bind &quot;%1&quot; to a key in its keyboard settings.</source>
        <translation>لا يوفر سطح المكتب هذا للبرامج اختصارًا على مستوى النظام؛ اربط «%1» بمفتاح في إعدادات لوحة المفاتيح الخاصة به.</translation>
    </message>
    <message>
        <source>The key %1 is not on this keyboard.</source>
        <translation>المفتاح %1 غير موجود في لوحة المفاتيح هذه.</translation>
    </message>
    <message>
        <source>The shortcut %1 is used by another program.</source>
        <translation>الاختصار %1 يستخدمه برنامج آخر.</translation>
    </message>
</context>
<context>
    <name>tolkoran::OcrClient</name>
    <message>
        <source>the text recognition took too long and was stopped.</source>
        <translation>استغرق التعرّف على النص وقتًا طويلًا فأُوقف.</translation>
    </message>
    <message>
        <source>the text recognition helper %1 could not be started: %2</source>
        <translation>تعذّر تشغيل البرنامج المساعد للتعرّف على النص %1: %2</translation>
    </message>
    <message>
        <source>the text recognition helper stopped unexpectedly; it will be started again next time.</source>
        <translation>توقّف البرنامج المساعد للتعرّف على النص على نحو غير متوقع؛ سيُشغَّل من جديد في المرة القادمة.</translation>
    </message>
</context>
<context>
    <name>tolkoran::PickText</name>
    <message>
        <source>the selection is empty</source>
        <translation>التحديد فارغ</translation>
    </message>
    <message>
        <source>the clipboard is empty</source>
        <translation>الحافظة فارغة</translation>
    </message>
    <message>
        <source>the selection holds no text</source>
        <translation>التحديد لا يحتوي على نص</translation>
    </message>
    <message>
        <source>the clipboard holds no text</source>
        <translation>الحافظة لا تحتوي على نص</translation>
    </message>
    <message>
        <source>the selection was not handed over in time</source>
        <translation>لم يُسلَّم التحديد في الوقت المناسب</translation>
    </message>
    <message>
        <source>the clipboard was not handed over in time</source>
        <translation>لم تُسلَّم الحافظة في الوقت المناسب</translation>
    </message>
    <message>
        <source>the selection was not handed over (%1)</source>
        <translation>لم يُسلَّم التحديد (%1)</translation>
    </message>
    <message>
        <source>the clipboard was not handed over (%1)</source>
        <translation>لم تُسلَّم الحافظة (%1)</translation>
    </message>
    <message>
        <source>wl-paste from wl-clipboard is not installed</source>
        <translation>الأداة wl-paste من الحزمة wl-clipboard غير مثبتة</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>the selection and the clipboard are empty.</source>
        <translation>التحديد والحافظة فارغان.</translation>
    </message>
    <message>
        <source>the selection and the clipboard hold no text.</source>
        <translation>التحديد والحافظة لا يحتويان على نص.</translation>
    </message>
    <message>
        <source>%1 and %2.</source>
        <translation>%1، و%2.</translation>
    </message>
</context>
<context>
    <name>tolkoran::PortalShortcut</name>
    <message>
        <source>the desktop made no shortcut session</source>
        <translation>لم ينشئ سطح المكتب جلسة اختصارات</translation>
    </message>
    <message>
        <source>Translate the selection</source>
        <translation>ترجمة التحديد</translation>
    </message>
    <message>
        <source>The desktop did not give Tolkoran its shortcut.</source>
        <translation>لم يمنح سطح المكتب Tolkoran اختصاره.</translation>
    </message>
    <message>
        <source>the desktop refused the shortcut</source>
        <translation>رفض سطح المكتب الاختصار</translation>
    </message>
    <message>
        <source>The desktop gave the shortcut %1.</source>
        <translation>منح سطح المكتب الاختصار %1.</translation>
    </message>
    <message>
        <source>The system-wide shortcut could not be set up (%1).</source>
        <translation>تعذّر إعداد الاختصار على مستوى النظام (%1).</translation>
    </message>
</context>
<context>
    <name>tolkoran::ProgramSettings</name>
    <message>
        <source>The settings file %1 cannot be read; Tolkoran uses its default settings.</source>
        <translation>تعذّرت قراءة ملف الإعدادات %1؛ يستخدم Tolkoran إعداداته الافتراضية.</translation>
    </message>
    <message>
        <source>The settings file %1 names no usable shortcut (&quot;%2&quot;); Tolkoran uses its default settings.</source>
        <translation>لا يحدد ملف الإعدادات %1 اختصارًا صالحًا («%2»)؛ يستخدم Tolkoran إعداداته الافتراضية.</translation>
    </message>
    <message>
        <source>The folder of %1 could not be made.</source>
        <translation>تعذّر إنشاء مجلد %1.</translation>
    </message>
    <message>
        <source>The damaged settings file %1 could not be moved aside.</source>
        <translation>تعذّر نقل ملف الإعدادات التالف %1 جانبًا.</translation>
    </message>
    <message>
        <source>The settings could not be written to %1.</source>
        <translation>تعذّرت كتابة الإعدادات في %1.</translation>
    </message>
    <message>
        <source>A modifier key alone cannot be a shortcut: press it together with another key.</source>
        <translation>لا يمكن لمفتاح تعديل وحده أن يكون اختصارًا: اضغطه مع مفتاح آخر.</translation>
    </message>
    <message>
        <source>%1 without Ctrl, Alt or Super would be taken from every other program: choose a combination with one of them.</source>
        <translation>%1 دون Ctrl أو Alt أو Super سيُنتزع من كل البرامج الأخرى: اختر تركيبة تتضمن أحدها.</translation>
    </message>
    <message>
        <source>The settings file %1 is not a regular file of at most %2 KiB; Tolkoran uses its default settings and leaves the file as it is.</source>
        <translation>ملف الإعدادات %1 ليس ملفًا عاديًا لا يتجاوز %2 كيلوبايت؛ يستخدم Tolkoran إعداداته الافتراضية ويترك الملف كما هو.</translation>
    </message>
    <message>
        <source>The settings file %1 is not a regular file of at most %2 KiB; it is left as it is, and the settings were not saved.</source>
        <translation>ملف الإعدادات %1 ليس ملفًا عاديًا لا يتجاوز %2 كيلوبايت؛ تُرك كما هو ولم تُحفظ الإعدادات.</translation>
    </message>
</context>
<context>
    <name>tolkoran::ScreenshotPortal</name>
    <message>
        <source>the desktop&apos;s screenshot portal did not answer.</source>
        <translation>لم تستجب بوابة لقطات الشاشة لسطح المكتب.</translation>
    </message>
    <message>
        <source>no session bus answers, so no screenshot portal either.</source>
        <translation>لا تستجيب أي ناقلة جلسة، ولذلك لا توجد بوابة لقطات شاشة أيضًا.</translation>
    </message>
    <message>
        <source>no screenshot portal answers on this desktop (xdg-desktop-portal with a back end such as xdg-desktop-portal-wlr or xdg-desktop-portal-gnome).</source>
        <translation>لا تستجيب أي بوابة لقطات شاشة على سطح المكتب هذا (xdg-desktop-portal مع واجهة خلفية مثل xdg-desktop-portal-wlr أو xdg-desktop-portal-gnome).</translation>
    </message>
    <message>
        <source>the screenshot portal refused: %1</source>
        <translation>رفضت بوابة لقطات الشاشة: %1</translation>
    </message>
    <message>
        <source>the desktop did not give a picture of the screen.</source>
        <translation>لم يقدّم سطح المكتب صورة للشاشة.</translation>
    </message>
    <message>
        <source>the screenshot portal&apos;s picture cannot be read.</source>
        <translation>تتعذّر قراءة صورة بوابة لقطات الشاشة.</translation>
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
<context>
    <name>tolkoran::ui::PairMarks</name>
    <message>
        <source>Words only, from %1</source>
        <translation>كلمات فقط، من %1</translation>
    </message>
    <message>
        <source>Its translation server cannot be used now</source>
        <translation>خادم الترجمة الخاص به غير متاح الآن</translation>
    </message>
    <message>
        <source>Needs a translation server</source>
        <translation>يحتاج إلى خادم ترجمة</translation>
    </message>
    <message>
        <source>Apertium, on this computer</source>
        <translation>Apertium، على هذا الحاسوب</translation>
    </message>
    <message>
        <source>OpenCC, on this computer</source>
        <translation>OpenCC، على هذا الحاسوب</translation>
    </message>
    <message>
        <source>The dictionary %1, on this computer</source>
        <translation>القاموس %1، على هذا الحاسوب</translation>
    </message>
    <message>
        <source>The translation server %1</source>
        <translation>خادم الترجمة %1</translation>
    </message>
</context>
<context>
    <name>tolkoran::ui::Reader</name>
    <message>
        <source>Reading aloud needs the desktop&apos;s speech service through Qt: install the package qt6-speech-speechd-plugin.</source>
        <translation>تحتاج القراءة بصوت عالٍ إلى خدمة الكلام في سطح المكتب عبر Qt: ثبّت الحزمة qt6-speech-speechd-plugin.</translation>
    </message>
    <message>
        <source>Reading aloud needs the speech service: install the package speech-dispatcher.</source>
        <translation>تحتاج القراءة بصوت عالٍ إلى خدمة الكلام: ثبّت الحزمة speech-dispatcher.</translation>
    </message>
    <message>
        <source>No voice of the speech service reads %1: install the package speech-dispatcher-espeak-ng.</source>
        <translation>لا يوجد صوت في خدمة الكلام يقرأ %1: ثبّت الحزمة speech-dispatcher-espeak-ng.</translation>
    </message>
</context>
<context>
    <name>tolkoran::ui::ServersDialog</name>
    <message>
        <source>Translation Servers</source>
        <translation>خوادم الترجمة</translation>
    </message>
    <message>
        <source>The servers in %1, asked in this order for the pairs this computer cannot translate. The translation service reads the file when it starts.</source>
        <translation>الخوادم في %1، تُسأل بهذا الترتيب عن الأزواج التي لا يستطيع هذا الحاسوب ترجمتها. تقرأ خدمة الترجمة الملف عند بدئها.</translation>
    </message>
    <message>
        <source>Translation servers</source>
        <translation>خوادم الترجمة</translation>
    </message>
    <message>
        <source>&amp;Kind:</source>
        <translation>&amp;النوع:</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;العنوان:</translation>
    </message>
    <message>
        <source>API ke&amp;y:</source>
        <translation>&amp;مفتاح API:</translation>
    </message>
    <message>
        <source>A&amp;dd</source>
        <translation>&amp;إضافة</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>إ&amp;زالة</translation>
    </message>
    <message>
        <source>&amp;Check</source>
        <translation>&amp;فحص</translation>
    </message>
    <message>
        <source>%1 cannot be read; it is left as it is.</source>
        <translation>تعذّرت قراءة %1؛ يُترك كما هو.</translation>
    </message>
    <message>
        <source>%1 is not a settings file (line %2); it is left as it is.</source>
        <translation>%1 ليس ملف إعدادات (السطر %2)؛ يُترك كما هو.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an http:// or https:// address.</source>
        <translation>&quot;%1&quot; ليس عنوان http:// أو https://.</translation>
    </message>
    <message>
        <source>Added %1; OK saves it.</source>
        <translation>أُضيف %1؛ يحفظه زر موافق.</translation>
    </message>
    <message>
        <source>Asking %1 for its pairs...</source>
        <translation>جارٍ سؤال %1 عن أزواجه...</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2</source>
        <translation>لا يمكن استخدام %1: %2</translation>
    </message>
    <message>
        <source>%1 lists no pairs.</source>
        <translation>لا يسرد %1 أي أزواج.</translation>
    </message>
    <message>
        <source>%1 offers %2 pairs: %3</source>
        <translation>يقدّم %1 عدد %2 من الأزواج: %3</translation>
    </message>
    <message>
        <source>%1 was not read, so it is not written over.</source>
        <translation>لم تتم قراءة %1، لذا لن يُكتب فوقه.</translation>
    </message>
    <message>
        <source>The folder of %1 cannot be made.</source>
        <translation>تعذّر إنشاء مجلد %1.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>تعذّرت كتابة %1: %2</translation>
    </message>
</context>
</TS>
