<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>LangPair</name>
    <message>
        <source>Arabic to English</source>
        <translation>アラビア語から英語</translation>
    </message>
    <message>
        <source>Chinese to English</source>
        <translation>中国語から英語</translation>
    </message>
    <message>
        <source>Chinese (Simplified to Traditional)</source>
        <translation>中国語（簡体字から繁体字）</translation>
    </message>
    <message>
        <source>Chinese (Traditional to Simplified)</source>
        <translation>中国語（繁体字から簡体字）</translation>
    </message>
    <message>
        <source>Dutch to English</source>
        <translation>オランダ語から英語</translation>
    </message>
    <message>
        <source>English to Arabic</source>
        <translation>英語からアラビア語</translation>
    </message>
    <message>
        <source>English to Chinese (Simplified)</source>
        <translation>英語から中国語（簡体字）</translation>
    </message>
    <message>
        <source>English to Chinese (Traditional)</source>
        <translation>英語から中国語（繁体字）</translation>
    </message>
    <message>
        <source>English to Dutch</source>
        <translation>英語からオランダ語</translation>
    </message>
    <message>
        <source>English to French</source>
        <translation>英語からフランス語</translation>
    </message>
    <message>
        <source>English to German</source>
        <translation>英語からドイツ語</translation>
    </message>
    <message>
        <source>English to Greek</source>
        <translation>英語からギリシャ語</translation>
    </message>
    <message>
        <source>English to Italian</source>
        <translation>英語からイタリア語</translation>
    </message>
    <message>
        <source>English to Japanese</source>
        <translation>英語から日本語</translation>
    </message>
    <message>
        <source>English to Korean</source>
        <translation>英語から韓国語</translation>
    </message>
    <message>
        <source>English to Portuguese</source>
        <translation>英語からポルトガル語</translation>
    </message>
    <message>
        <source>English to Russian</source>
        <translation>英語からロシア語</translation>
    </message>
    <message>
        <source>English to Spanish</source>
        <translation>英語からスペイン語</translation>
    </message>
    <message>
        <source>French to English</source>
        <translation>フランス語から英語</translation>
    </message>
    <message>
        <source>French to German</source>
        <translation>フランス語からドイツ語</translation>
    </message>
    <message>
        <source>German to English</source>
        <translation>ドイツ語から英語</translation>
    </message>
    <message>
        <source>German to French</source>
        <translation>ドイツ語からフランス語</translation>
    </message>
    <message>
        <source>Greek to English</source>
        <translation>ギリシャ語から英語</translation>
    </message>
    <message>
        <source>Italian to English</source>
        <translation>イタリア語から英語</translation>
    </message>
    <message>
        <source>Japanese to English</source>
        <translation>日本語から英語</translation>
    </message>
    <message>
        <source>Korean to English</source>
        <translation>韓国語から英語</translation>
    </message>
    <message>
        <source>Portuguese to English</source>
        <translation>ポルトガル語から英語</translation>
    </message>
    <message>
        <source>Russian to English</source>
        <translation>ロシア語から英語</translation>
    </message>
    <message>
        <source>Spanish to English</source>
        <translation>スペイン語から英語</translation>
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
        <translation>Tolkoran (Google 提供 :)</translation>
    </message>
    <message>
        <source>Put your text in the box below and press &quot;Translate&quot;</source>
        <translation>下のボックスにテキストを入力して「翻訳」を押してください</translation>
    </message>
    <message>
        <source>&amp;Translate</source>
        <translation>翻訳(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Open file storage...</source>
        <translation>ファイル保管場所を開く(&amp;O)...</translation>
    </message>
    <message>
        <source>&amp;Save file storage...</source>
        <translation>ファイル保管場所に保存(&amp;S)...</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>オプション...</translation>
    </message>
    <message>
        <source>Set Vertical Split</source>
        <translation>左右に分割</translation>
    </message>
    <message>
        <source>Set Horizontal Split</source>
        <translation>上下に分割</translation>
    </message>
    <message>
        <source>&amp;Run with Windows starts (MS-Windows)</source>
        <translation>Windows の起動時に実行(&amp;R) (MS-Windows)</translation>
    </message>
    <message>
        <source>&amp;Reset Position and Size</source>
        <translation>位置とサイズをリセット(&amp;R)</translation>
    </message>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Show Program</source>
        <translation>プログラムを表示</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Tolkoran - by %1</source>
        <translation>Tolkoran - 作者: %1</translation>
    </message>
    <message>
        <source>Tolkoran, by %1<byte value="xd"/>Go to =&gt; &quot;%2&quot;</source>
        <translation>Tolkoran、作者: %1<byte value="xd"/>移動 =&gt; 「%2」</translation>
    </message>
    <message>
        <source>Not available yet!</source>
        <translation>まだ利用できません！</translation>
    </message>
    <message>
        <source>Do you want reset position and size of window?</source>
        <translation>ウィンドウの位置とサイズをリセットしますか？</translation>
    </message>
    <message>
        <source>The start-up entry could not be changed.</source>
        <translation>自動起動の設定を変更できませんでした。</translation>
    </message>
    <message>
        <source>Text to translate</source>
        <translation>翻訳するテキスト</translation>
    </message>
    <message>
        <source>Write or paste the text here. Translate, or Enter, sends it for translation.</source>
        <translation>ここにテキストを入力するか貼り付けます。「翻訳」または Enter で翻訳に送ります。</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>翻訳結果</translation>
    </message>
    <message>
        <source>The translation appears here when it arrives. It can be edited.</source>
        <translation>翻訳が届くとここに表示されます。編集できます。</translation>
    </message>
    <message>
        <source>Language pair</source>
        <translation>言語ペア</translation>
    </message>
    <message>
        <source>The languages to translate from and to.</source>
        <translation>翻訳元と翻訳先の言語。</translation>
    </message>
    <message>
        <source>Translates the text to translate with the chosen language pair.</source>
        <translation>選択した言語ペアでテキストを翻訳します。</translation>
    </message>
    <message>
        <source>Not available yet.</source>
        <translation>まだ利用できません。</translation>
    </message>
    <message>
        <source>Opens the options menu: window position and size, start with the session, editor layout.</source>
        <translation>オプションメニューを開きます: ウィンドウの位置とサイズ、セッションと同時に起動、エディターの配置。</translation>
    </message>
    <message>
        <source>Translates text between 29 language pairs. F1 shows About, Ctrl+Q ends the program.</source>
        <translation>29 の言語ペアでテキストを翻訳します。F1 でバージョン情報、Ctrl+Q でプログラムを終了します。</translation>
    </message>
    <message>
        <source>Translation: %1</source>
        <translation>翻訳結果: %1</translation>
    </message>
    <message>
        <source>The service address &quot;%1&quot; is not usable.</source>
        <translation>サービスのアドレス「%1」は使用できません。</translation>
    </message>
    <message>
        <source>Some error when getting data from Internet. Please check you connection</source>
        <translation>インターネットからのデータ取得中にエラーが発生しました。接続を確認してください</translation>
    </message>
</context>
<context>
    <name>tolkoran::ui::Application</name>
    <message>
        <source>Press Ok to ignore and risk data corruption.</source>
        <translation>「OK」を押すと無視して続行しますが、データが壊れるおそれがあります。</translation>
    </message>
    <message>
        <source>Press Cancel to kill the program.</source>
        <translation>「キャンセル」を押すとプログラムを終了します。</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>不明なエラー</translation>
    </message>
</context>
</TS>
