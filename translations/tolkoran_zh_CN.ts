<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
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
        <translation>Tolkoran (由 Google 提供支持 :)</translation>
    </message>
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
        <source>Tolkoran, by %1<byte value="xd"/>Go to =&gt; &quot;%2&quot;</source>
        <translation>Tolkoran，作者：%1<byte value="xd"/>访问 =&gt; “%2”</translation>
    </message>
    <message>
        <source>Not available yet!</source>
        <translation>尚不可用！</translation>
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
        <source>Not available yet.</source>
        <translation>尚不可用。</translation>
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
</TS>
