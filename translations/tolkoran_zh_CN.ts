<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Failure</name>
    <message>
        <source>This computer could not translate the text.</source>
        <translation>此计算机无法翻译该文本。</translation>
    </message>
    <message>
        <source>Tolkoran&apos;s translation service on this computer did not answer.</source>
        <translation>此计算机上的 Tolkoran 翻译服务没有响应。</translation>
    </message>
    <message>
        <source>%1 cannot be translated on this computer.</source>
        <translation>无法在此计算机上进行%1翻译。</translation>
    </message>
    <message>
        <source>Installing %1 from Debian brings it; or add a translation server that offers the pair with Options → Translation Servers... (kept in %2).</source>
        <translation>从 Debian 安装 %1 即可提供；或通过“选项 → 翻译服务器...”添加提供该语言对的翻译服务器（保存在 %2 中）。</translation>
    </message>
    <message>
        <source>Debian has no package for it: add a translation server that offers the pair with Options → Translation Servers... (kept in %1).</source>
        <translation>Debian 没有提供它的软件包：请通过“选项 → 翻译服务器...”添加提供该语言对的翻译服务器（保存在 %1 中）。</translation>
    </message>
</context>
<context>
    <name>LangPair</name>
    <message>
        <source>Arabic to English</source>
        <translation>阿拉伯语译英语</translation>
    </message>
    <message>
        <source>Chinese to English</source>
        <translation>中文译英语</translation>
    </message>
    <message>
        <source>Chinese (Simplified to Traditional)</source>
        <translation>中文（简体转繁体）</translation>
    </message>
    <message>
        <source>Chinese (Traditional to Simplified)</source>
        <translation>中文（繁体转简体）</translation>
    </message>
    <message>
        <source>Dutch to English</source>
        <translation>荷兰语译英语</translation>
    </message>
    <message>
        <source>English to Arabic</source>
        <translation>英语译阿拉伯语</translation>
    </message>
    <message>
        <source>English to Chinese (Simplified)</source>
        <translation>英语译中文（简体）</translation>
    </message>
    <message>
        <source>English to Chinese (Traditional)</source>
        <translation>英语译中文（繁体）</translation>
    </message>
    <message>
        <source>English to Dutch</source>
        <translation>英语译荷兰语</translation>
    </message>
    <message>
        <source>English to French</source>
        <translation>英语译法语</translation>
    </message>
    <message>
        <source>English to German</source>
        <translation>英语译德语</translation>
    </message>
    <message>
        <source>English to Greek</source>
        <translation>英语译希腊语</translation>
    </message>
    <message>
        <source>English to Italian</source>
        <translation>英语译意大利语</translation>
    </message>
    <message>
        <source>English to Japanese</source>
        <translation>英语译日语</translation>
    </message>
    <message>
        <source>English to Korean</source>
        <translation>英语译韩语</translation>
    </message>
    <message>
        <source>English to Portuguese</source>
        <translation>英语译葡萄牙语</translation>
    </message>
    <message>
        <source>English to Russian</source>
        <translation>英语译俄语</translation>
    </message>
    <message>
        <source>English to Spanish</source>
        <translation>英语译西班牙语</translation>
    </message>
    <message>
        <source>French to English</source>
        <translation>法语译英语</translation>
    </message>
    <message>
        <source>French to German</source>
        <translation>法语译德语</translation>
    </message>
    <message>
        <source>German to English</source>
        <translation>德语译英语</translation>
    </message>
    <message>
        <source>German to French</source>
        <translation>德语译法语</translation>
    </message>
    <message>
        <source>Greek to English</source>
        <translation>希腊语译英语</translation>
    </message>
    <message>
        <source>Italian to English</source>
        <translation>意大利语译英语</translation>
    </message>
    <message>
        <source>Japanese to English</source>
        <translation>日语译英语</translation>
    </message>
    <message>
        <source>Korean to English</source>
        <translation>韩语译英语</translation>
    </message>
    <message>
        <source>Portuguese to English</source>
        <translation>葡萄牙语译英语</translation>
    </message>
    <message>
        <source>Russian to English</source>
        <translation>俄语译英语</translation>
    </message>
    <message>
        <source>Spanish to English</source>
        <translation>西班牙语译英语</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Arabic</source>
        <translation>阿拉伯语</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>荷兰语</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英语</translation>
    </message>
    <message>
        <source>French</source>
        <translation>法语</translation>
    </message>
    <message>
        <source>German</source>
        <translation>德语</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>希腊语</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>意大利语</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日语</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>韩语</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>葡萄牙语</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>俄语</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>西班牙语</translation>
    </message>
    <message>
        <source>This looks like %1: Ctrl+L for %2</source>
        <translation>这看起来是%1：按 Ctrl+L 使用“%2”</translation>
    </message>
    <message>
        <source>Translated as %1: %2</source>
        <translation>已按%1翻译：%2</translation>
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
        <translation>与 %1 的连接被拒绝。</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; was not found.</source>
        <translation>找不到名称“%1”。</translation>
    </message>
    <message>
        <source>The connection to %1 failed: %2.</source>
        <translation>与 %1 的连接失败：%2。</translation>
    </message>
    <message>
        <source>The connection to %1 closed before the answer was complete.</source>
        <translation>与 %1 的连接在应答完整之前就已关闭。</translation>
    </message>
    <message>
        <source>The answer from %1 cannot be read: %2.</source>
        <translation>无法读取来自 %1 的应答：%2。</translation>
    </message>
    <message>
        <source>The request cannot be sent: %1.</source>
        <translation>无法发送请求：%1。</translation>
    </message>
    <message>
        <source>No complete answer came from %1 within the time limit of %2.</source>
        <translation>在 %2 的时限内没有收到来自 %1 的完整应答。</translation>
    </message>
    <message>
        <source>The connection to %1 could not be established.</source>
        <translation>无法建立与 %1 的连接。</translation>
    </message>
</context>
<context>
    <name>TfrMain</name>
    <message>
        <source>Put your text in the box below and press &quot;Translate&quot;</source>
        <translation>在下面的框中输入文本，然后按“翻译”</translation>
    </message>
    <message>
        <source>&amp;Translate</source>
        <translation>翻译(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Open file storage...</source>
        <translation>打开文件存储(&amp;O)...</translation>
    </message>
    <message>
        <source>&amp;Save file storage...</source>
        <translation>保存文件存储(&amp;S)...</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>选项...</translation>
    </message>
    <message>
        <source>Set Vertical Split</source>
        <translation>垂直分割</translation>
    </message>
    <message>
        <source>Set Horizontal Split</source>
        <translation>水平分割</translation>
    </message>
    <message>
        <source>&amp;Run with Windows starts (MS-Windows)</source>
        <translation>随 Windows 启动运行(&amp;R) (MS-Windows)</translation>
    </message>
    <message>
        <source>&amp;Reset Position and Size</source>
        <translation>重置位置和大小(&amp;R)</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Show Program</source>
        <translation>显示程序</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Tolkoran - by %1</source>
        <translation>Tolkoran - 作者：%1</translation>
    </message>
    <message>
        <source>Do you want reset position and size of window?</source>
        <translation>是否要重置窗口的位置和大小？</translation>
    </message>
    <message>
        <source>The start-up entry could not be changed.</source>
        <translation>无法更改自动启动项。</translation>
    </message>
    <message>
        <source>Text to translate</source>
        <translation>要翻译的文本</translation>
    </message>
    <message>
        <source>Write or paste the text here. Translate, or Enter, sends it for translation.</source>
        <translation>在此处输入或粘贴文本。按“翻译”或回车键即可提交翻译。</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>译文</translation>
    </message>
    <message>
        <source>The translation appears here when it arrives. It can be edited.</source>
        <translation>译文到达后显示在这里，可以编辑。</translation>
    </message>
    <message>
        <source>Language pair</source>
        <translation>语言对</translation>
    </message>
    <message>
        <source>The languages to translate from and to.</source>
        <translation>翻译的源语言和目标语言。</translation>
    </message>
    <message>
        <source>Translates the text to translate with the chosen language pair.</source>
        <translation>使用所选语言对翻译文本。</translation>
    </message>
    <message>
        <source>Opens the options menu: window position and size, start with the session, editor layout.</source>
        <translation>打开选项菜单：窗口位置和大小、随会话启动、编辑器布局。</translation>
    </message>
    <message>
        <source>Translates text between 29 language pairs. F1 shows About, Ctrl+Q ends the program.</source>
        <translation>在 29 个语言对之间翻译文本。F1 显示“关于”，Ctrl+Q 退出程序。</translation>
    </message>
    <message>
        <source>Translation: %1</source>
        <translation>译文：%1</translation>
    </message>
    <message>
        <source>The service address &quot;%1&quot; is not usable.</source>
        <translation>服务地址“%1”不可用。</translation>
    </message>
    <message>
        <source>Some error when getting data from Internet. Please check you connection</source>
        <translation>从互联网获取数据时出错。请检查您的网络连接</translation>
    </message>
    <message>
        <source>Opens a text file into the text to translate.</source>
        <translation>打开一个文本文件作为要翻译的文本。</translation>
    </message>
    <message>
        <source>Saves the translation to a text file.</source>
        <translation>将译文保存到文本文件。</translation>
    </message>
    <message>
        <source>The file is not text: it holds NUL characters.</source>
        <translation>该文件不是文本：其中含有 NUL 字符。</translation>
    </message>
    <message>
        <source>The file is not text: it holds NUL bytes.</source>
        <translation>该文件不是文本：其中含有 NUL 字节。</translation>
    </message>
    <message>
        <source>The file starts as UTF-8 but is not valid UTF-8.</source>
        <translation>该文件以 UTF-8 开头，但不是有效的 UTF-8。</translation>
    </message>
    <message>
        <source>The file is not text in an encoding the program recognises.</source>
        <translation>该文件不是本程序能识别的编码的文本。</translation>
    </message>
    <message>
        <source>Text files (*.txt *.text *.md *.csv *.srt);;All files (*)</source>
        <translation>文本文件 (*.txt *.text *.md *.csv *.srt);;所有文件 (*)</translation>
    </message>
    <message>
        <source>The file is larger than %1 MiB, more than the program opens.</source>
        <translation>该文件大于 %1 MiB，超出本程序能打开的大小。</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be opened.

%2</source>
        <translation>无法打开文件“%1”。

%2</translation>
    </message>
    <message>
        <source>%1 (%2) - %3</source>
        <translation>%1 (%2) - %3</translation>
    </message>
    <message>
        <source>The file starts as %1 but cannot be read as %1.</source>
        <translation>该文件以 %1 开头，但无法按 %1 读取。</translation>
    </message>
    <message>
        <source>translation</source>
        <translation>译文</translation>
    </message>
    <message>
        <source>Save the translation</source>
        <translation>保存译文</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be saved.

%2</source>
        <translation>无法保存文件“%1”。

%2</translation>
    </message>
    <message>
        <source>Partial translation: %1 of %2 pieces</source>
        <translation>部分译文：已完成 %1 段，共 %2 段</translation>
    </message>
    <message>
        <source>System-wide Shortcut</source>
        <translation>全局快捷键</translation>
    </message>
    <message>
        <source>Press the keys that translate the selected text from any program (Clear switches the shortcut off):</source>
        <translation>请按下在任意程序中翻译所选文本的按键（“清除”可关闭该快捷键）：</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Nothing to translate: %1</source>
        <translation>没有可翻译的内容：%1</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>%1, waiting for the desktop</source>
        <translation>%1，正在等待桌面环境</translation>
    </message>
    <message>
        <source>%1, used by another program</source>
        <translation>%1，已被其他程序占用</translation>
    </message>
    <message>
        <source>not offered by this desktop</source>
        <translation>此桌面环境不提供</translation>
    </message>
    <message>
        <source>System-wide Shortcut (%1)...</source>
        <translation>全局快捷键（%1）...</translation>
    </message>
    <message>
        <source>OpenDocument text</source>
        <translation>OpenDocument 文本</translation>
    </message>
    <message>
        <source>OpenDocument spreadsheet</source>
        <translation>OpenDocument 电子表格</translation>
    </message>
    <message>
        <source>OpenDocument presentation</source>
        <translation>OpenDocument 演示文稿</translation>
    </message>
    <message>
        <source>Word document</source>
        <translation>Word 文档</translation>
    </message>
    <message>
        <source>Excel workbook</source>
        <translation>Excel 工作簿</translation>
    </message>
    <message>
        <source>PowerPoint presentation</source>
        <translation>PowerPoint 演示文稿</translation>
    </message>
    <message>
        <source>web page</source>
        <translation>网页</translation>
    </message>
    <message>
        <source>RTF document</source>
        <translation>RTF 文档</translation>
    </message>
    <message>
        <source>Close the Document</source>
        <translation>关闭文档</translation>
    </message>
    <message>
        <source>document</source>
        <translation>文档</translation>
    </message>
    <message>
        <source>Documents and text files (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf *.txt *.text *.md *.csv *.srt);;Documents (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf);;</source>
        <translation>文档和文本文件 (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf *.txt *.text *.md *.csv *.srt);;文档 (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf);;</translation>
    </message>
    <message>
        <source>The document is larger than %1 MiB, more than the program translates.</source>
        <translation>文档大于 %1 MiB，超出程序可翻译的大小。</translation>
    </message>
    <message>
        <source>Reading the document &quot;%1&quot;...</source>
        <translation>正在读取文档“%1”...</translation>
    </message>
    <message>
        <source>Translating the document: step %1 of %2</source>
        <translation>正在翻译文档：第 %1 步，共 %2 步</translation>
    </message>
    <message>
        <source>The document was translated as &quot;%1&quot;; the list now shows &quot;%2&quot;. Save the translation as &quot;%1&quot;?</source>
        <translation>文档是按“%1”翻译的；列表现在显示“%2”。是否以“%1”保存该翻译？</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>所有文件 (*)</translation>
    </message>
    <message>
        <source>Save the translated document</source>
        <translation>保存翻译后的文档</translation>
    </message>
    <message>
        <source>Open a document or text file</source>
        <translation>打开文档或文本文件</translation>
    </message>
    <message>
        <source>The autostart entry %1 is not a regular file of at most 64 KiB; Tolkoran leaves it as it is.</source>
        <translation>自动启动项 %1 不是不超过 64 KiB 的普通文件；Tolkoran 保持其原样。</translation>
    </message>
    <message>
        <source>There is no translation to save yet: press Translate first.</source>
        <translation>还没有可保存的译文：请先按“翻译”。</translation>
    </message>
    <message>
        <source>Stopping after piece %1 of %2</source>
        <translation>将在第 %1 段（共 %2 段）后停止</translation>
    </message>
    <message>
        <source>Translating: piece %1 of %2 (Translate again stops)</source>
        <translation>正在翻译：第 %1 段，共 %2 段（再按“翻译”停止）</translation>
    </message>
    <message>
        <source>The service&apos;s answer holds no translation.</source>
        <translation>服务的应答中没有译文。</translation>
    </message>
    <message>
        <source>The service answered %1.</source>
        <translation>服务应答为 %1。</translation>
    </message>
    <message>
        <source>Tolkoran</source>
        <translation>Tolkoran</translation>
    </message>
    <message>
        <source>Tolkoran %1, by %2</source>
        <translation>Tolkoran %1，作者 %2</translation>
    </message>
    <message>
        <source>Licence: none published yet; all rights are reserved by its authors.</source>
        <translation>许可证：尚未发布；作者保留所有权利。</translation>
    </message>
    <message>
        <source>Swap the languages</source>
        <translation>交换语言</translation>
    </message>
    <message>
        <source>Take the offered pair</source>
        <translation>采用建议的语言对</translation>
    </message>
    <message>
        <source>The list has no pair the other way round from %1; nothing was changed.</source>
        <translation>列表中没有“%1”的反向语言对；未做任何更改。</translation>
    </message>
    <message>
        <source>The translation service is not answering now, so the engines in use are not known.</source>
        <translation>翻译服务当前没有响应，因此不知道正在使用哪些引擎。</translation>
    </message>
    <message>
        <source>No engine can translate on this computer yet.</source>
        <translation>此计算机上尚无可用的翻译引擎。</translation>
    </message>
    <message>
        <source>Translating with:</source>
        <translation>翻译引擎：</translation>
    </message>
    <message>
        <source>Translation Servers...</source>
        <translation>翻译服务器...</translation>
    </message>
    <message>
        <source>Read Aloud</source>
        <translation>朗读</translation>
    </message>
    <message>
        <source>Stop Reading</source>
        <translation>停止朗读</translation>
        <source>Translate a Screen Area</source>
        <translation>翻译屏幕区域</translation>
    </message>
    <message>
        <source>The screen cannot be captured: %1</source>
        <translation>无法截取屏幕：%1</translation>
    </message>
    <message>
        <source>the screenshot portal&apos;s picture cannot be read.</source>
        <translation>无法读取截图门户提供的图像。</translation>
    </message>
    <message>
        <source>no text was found in the screen area.</source>
        <translation>屏幕区域中没有找到文字。</translation>
    </message>
    <message>
        <source>Text in this pair&apos;s source language cannot be read from the screen: its recognition data is not installed.

Install the package %1 and try again.</source>
        <translation>无法从屏幕读取此语言对源语言的文字：未安装其识别数据。

请安装软件包 %1 后重试。</translation>
    </message>
    <message>
        <source>The text in the screen area could not be read: %1</source>
        <translation>无法读取屏幕区域中的文字：%1</translation>
    </message>
    <message>
        <source>The screen cannot be captured here: this window system lets the program take no picture of it.</source>
        <translation>此处无法截取屏幕：此窗口系统不允许程序获取屏幕图像。</translation>
    </message>
    <message>
        <source>Translate a screen area</source>
        <translation>翻译屏幕区域</translation>
    </message>
    <message>
        <source>Screen Area Shortcut (%1)...</source>
        <translation>屏幕区域快捷键（%1）...</translation>
    </message>
    <message>
        <source>Press the keys that freeze the screen to translate an area of it from any program (Clear switches the shortcut off):</source>
        <translation>按下可在任何程序中冻结屏幕以翻译其中某个区域的按键（“清除”可关闭此快捷键）：</translation>
    </message>
</context>
<context>
    <name>tolkoran::GlobalShortcut</name>
    <message>
        <source>This desktop offers programs no system-wide shortcut; bind &quot;%1&quot; to a key in its keyboard settings.</source>
        <translation>此桌面环境不向程序提供全局快捷键；请在其键盘设置中将“%1”绑定到一个按键。</translation>
    </message>
    <message>
        <source>The key %1 is not on this keyboard.</source>
        <translation>此键盘上没有按键 %1。</translation>
    </message>
    <message>
        <source>The shortcut %1 is used by another program.</source>
        <translation>快捷键 %1 已被其他程序占用。</translation>
    </message>
</context>
<context>
    <name>tolkoran::OcrClient</name>
    <message>
        <source>the text recognition took too long and was stopped.</source>
        <translation>文字识别耗时过长，已被停止。</translation>
    </message>
    <message>
        <source>the text recognition helper %1 could not be started: %2</source>
        <translation>无法启动文字识别辅助程序 %1：%2</translation>
    </message>
    <message>
        <source>the text recognition helper stopped unexpectedly; it will be started again next time.</source>
        <translation>文字识别辅助程序意外停止；下次将重新启动。</translation>
    </message>
</context>
<context>
    <name>tolkoran::PickText</name>
    <message>
        <source>the selection is empty</source>
        <translation>选区为空</translation>
    </message>
    <message>
        <source>the clipboard is empty</source>
        <translation>剪贴板为空</translation>
    </message>
    <message>
        <source>the selection holds no text</source>
        <translation>选区中没有文本</translation>
    </message>
    <message>
        <source>the clipboard holds no text</source>
        <translation>剪贴板中没有文本</translation>
    </message>
    <message>
        <source>the selection was not handed over in time</source>
        <translation>选区未能及时传来</translation>
    </message>
    <message>
        <source>the clipboard was not handed over in time</source>
        <translation>剪贴板未能及时传来</translation>
    </message>
    <message>
        <source>the selection was not handed over (%1)</source>
        <translation>选区未能传来（%1）</translation>
    </message>
    <message>
        <source>the clipboard was not handed over (%1)</source>
        <translation>剪贴板未能传来（%1）</translation>
    </message>
    <message>
        <source>wl-paste from wl-clipboard is not installed</source>
        <translation>未安装 wl-clipboard 中的 wl-paste</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1。</translation>
    </message>
    <message>
        <source>the selection and the clipboard are empty.</source>
        <translation>选区和剪贴板均为空。</translation>
    </message>
    <message>
        <source>the selection and the clipboard hold no text.</source>
        <translation>选区和剪贴板中均没有文本。</translation>
    </message>
    <message>
        <source>%1 and %2.</source>
        <translation>%1，%2。</translation>
    </message>
</context>
<context>
    <name>tolkoran::PortalShortcut</name>
    <message>
        <source>the desktop made no shortcut session</source>
        <translation>桌面环境未创建快捷键会话</translation>
    </message>
    <message>
        <source>Translate the selection</source>
        <translation>翻译所选文本</translation>
    </message>
    <message>
        <source>The desktop did not give Tolkoran its shortcut.</source>
        <translation>桌面环境未将快捷键分配给 Tolkoran。</translation>
    </message>
    <message>
        <source>the desktop refused the shortcut</source>
        <translation>桌面环境拒绝了该快捷键</translation>
    </message>
    <message>
        <source>The desktop gave the shortcut %1.</source>
        <translation>桌面环境分配的快捷键为 %1。</translation>
    </message>
    <message>
        <source>The system-wide shortcut could not be set up (%1).</source>
        <translation>无法设置全局快捷键（%1）。</translation>
    </message>
</context>
<context>
    <name>tolkoran::ProgramSettings</name>
    <message>
        <source>The settings file %1 cannot be read; Tolkoran uses its default settings.</source>
        <translation>无法读取设置文件 %1；Tolkoran 将使用默认设置。</translation>
    </message>
    <message>
        <source>The settings file %1 names no usable shortcut (&quot;%2&quot;); Tolkoran uses its default settings.</source>
        <translation>设置文件 %1 中没有可用的快捷键（“%2”）；Tolkoran 将使用默认设置。</translation>
    </message>
    <message>
        <source>The folder of %1 could not be made.</source>
        <translation>无法创建 %1 所在的文件夹。</translation>
    </message>
    <message>
        <source>The damaged settings file %1 could not be moved aside.</source>
        <translation>无法将损坏的设置文件 %1 移到一旁。</translation>
    </message>
    <message>
        <source>The settings could not be written to %1.</source>
        <translation>无法将设置写入 %1。</translation>
    </message>
    <message>
        <source>A modifier key alone cannot be a shortcut: press it together with another key.</source>
        <translation>单独的修饰键不能作为快捷键：请与另一个键一起按下。</translation>
    </message>
    <message>
        <source>%1 without Ctrl, Alt or Super would be taken from every other program: choose a combination with one of them.</source>
        <translation>不带 Ctrl、Alt 或 Super 的 %1 会从其他所有程序中夺走该键：请选择包含其中之一的组合。</translation>
    </message>
    <message>
        <source>The settings file %1 is not a regular file of at most %2 KiB; Tolkoran uses its default settings and leaves the file as it is.</source>
        <translation>设置文件 %1 不是不超过 %2 KiB 的普通文件；Tolkoran 将使用默认设置，并保持该文件原样。</translation>
    </message>
    <message>
        <source>The settings file %1 is not a regular file of at most %2 KiB; it is left as it is, and the settings were not saved.</source>
        <translation>设置文件 %1 不是不超过 %2 KiB 的普通文件；该文件保持原样，设置未保存。</translation>
    </message>
</context>
<context>
    <name>tolkoran::ScreenshotPortal</name>
    <message>
        <source>the desktop&apos;s screenshot portal did not answer.</source>
        <translation>桌面的截图门户没有响应。</translation>
    </message>
    <message>
        <source>no session bus answers, so no screenshot portal either.</source>
        <translation>没有会话总线响应，因此也没有截图门户。</translation>
    </message>
    <message>
        <source>no screenshot portal answers on this desktop (xdg-desktop-portal with a back end such as xdg-desktop-portal-wlr or xdg-desktop-portal-gnome).</source>
        <translation>此桌面上没有截图门户响应（需要 xdg-desktop-portal 以及 xdg-desktop-portal-wlr 或 xdg-desktop-portal-gnome 等后端）。</translation>
    </message>
    <message>
        <source>the screenshot portal refused: %1</source>
        <translation>截图门户拒绝了请求：%1</translation>
    </message>
    <message>
        <source>the desktop did not give a picture of the screen.</source>
        <translation>桌面没有提供屏幕图像。</translation>
    </message>
    <message>
        <source>the screenshot portal&apos;s picture cannot be read.</source>
        <translation>无法读取截图门户提供的图像。</translation>
    </message>
</context>
<context>
    <name>tolkoran::ui::Application</name>
    <message>
        <source>Press Ok to ignore and risk data corruption.</source>
        <translation>按“确定”忽略此错误，但数据可能因此损坏。</translation>
    </message>
    <message>
        <source>Press Cancel to kill the program.</source>
        <translation>按“取消”终止程序。</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>未知错误</translation>
    </message>
</context>
<context>
    <name>tolkoran::ui::PairMarks</name>
    <message>
        <source>Words only, from %1</source>
        <translation>仅单词，来自 %1</translation>
    </message>
    <message>
        <source>Its translation server cannot be used now</source>
        <translation>其翻译服务器当前无法使用</translation>
    </message>
    <message>
        <source>Needs a translation server</source>
        <translation>需要翻译服务器</translation>
    </message>
    <message>
        <source>Apertium, on this computer</source>
        <translation>Apertium，在此计算机上</translation>
    </message>
    <message>
        <source>OpenCC, on this computer</source>
        <translation>OpenCC，在此计算机上</translation>
    </message>
    <message>
        <source>The dictionary %1, on this computer</source>
        <translation>词典 %1，在此计算机上</translation>
    </message>
    <message>
        <source>The translation server %1</source>
        <translation>翻译服务器 %1</translation>
    </message>
</context>
<context>
    <name>tolkoran::ui::Reader</name>
    <message>
        <source>Reading aloud needs the desktop&apos;s speech service through Qt: install the package qt6-speech-speechd-plugin.</source>
        <translation>朗读需要 Qt 连接桌面的语音服务：请安装软件包 qt6-speech-speechd-plugin。</translation>
    </message>
    <message>
        <source>Reading aloud needs the speech service: install the package speech-dispatcher.</source>
        <translation>朗读需要语音服务：请安装软件包 speech-dispatcher。</translation>
    </message>
    <message>
        <source>No voice of the speech service reads %1: install the package speech-dispatcher-espeak-ng.</source>
        <translation>语音服务没有朗读%1的声音：请安装软件包 speech-dispatcher-espeak-ng。</translation>
    </message>
</context>
<context>
    <name>tolkoran::ui::ServersDialog</name>
    <message>
        <source>Translation Servers</source>
        <translation>翻译服务器</translation>
    </message>
    <message>
        <source>The servers in %1, asked in this order for the pairs this computer cannot translate. The translation service reads the file when it starts.</source>
        <translation>%1 中的服务器，对于此计算机无法翻译的语言对，按此顺序询问。翻译服务在启动时读取该文件。</translation>
    </message>
    <message>
        <source>Translation servers</source>
        <translation>翻译服务器</translation>
    </message>
    <message>
        <source>&amp;Kind:</source>
        <translation>类型(&amp;K)：</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>地址(&amp;A)：</translation>
    </message>
    <message>
        <source>API ke&amp;y:</source>
        <translation>API 密钥(&amp;Y)：</translation>
    </message>
    <message>
        <source>A&amp;dd</source>
        <translation>添加(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>移除(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Check</source>
        <translation>检查(&amp;C)</translation>
    </message>
    <message>
        <source>%1 cannot be read; it is left as it is.</source>
        <translation>无法读取 %1；保持原样。</translation>
    </message>
    <message>
        <source>%1 is not a settings file (line %2); it is left as it is.</source>
        <translation>%1 不是设置文件（第 %2 行）；保持原样。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an http:// or https:// address.</source>
        <translation>“%1”不是 http:// 或 https:// 地址。</translation>
    </message>
    <message>
        <source>Added %1; OK saves it.</source>
        <translation>已添加 %1；按“确定”保存。</translation>
    </message>
    <message>
        <source>Asking %1 for its pairs...</source>
        <translation>正在询问 %1 提供的语言对...</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2</source>
        <translation>%1 无法使用：%2</translation>
    </message>
    <message>
        <source>%1 lists no pairs.</source>
        <translation>%1 未列出任何语言对。</translation>
    </message>
    <message>
        <source>%1 offers %2 pairs: %3</source>
        <translation>%1 提供 %2 个语言对：%3</translation>
    </message>
    <message>
        <source>%1 was not read, so it is not written over.</source>
        <translation>未读取 %1，因此不会覆盖它。</translation>
    </message>
    <message>
        <source>The folder of %1 cannot be made.</source>
        <translation>无法创建 %1 所在的文件夹。</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
</context>
</TS>
