<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>Failure</name>
    <message>
        <source>This computer could not translate the text.</source>
        <translation>このコンピューターではテキストを翻訳できませんでした。</translation>
    </message>
    <message>
        <source>Tolkoran&apos;s translation service on this computer did not answer.</source>
        <translation>このコンピューター上の Tolkoran 翻訳サービスが応答しませんでした。</translation>
    </message>
    <message>
        <source>%1 cannot be translated on this computer.</source>
        <translation>%1 はこのコンピューターでは翻訳できません。</translation>
    </message>
    <message>
        <source>Installing %1 from Debian brings it; or add a translation server that offers the pair with Options → Translation Servers... (kept in %2).</source>
        <translation>Debian から %1 をインストールすると使えるようになります。または「オプション → 翻訳サーバー...」で、この言語ペアを提供する翻訳サーバーを追加してください（%2 に保存されます）。</translation>
    </message>
    <message>
        <source>Debian has no package for it: add a translation server that offers the pair with Options → Translation Servers... (kept in %1).</source>
        <translation>Debian にはそのためのパッケージがありません。「オプション → 翻訳サーバー...」で、この言語ペアを提供する翻訳サーバーを追加してください（%1 に保存されます）。</translation>
    </message>
</context>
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
    <name>Language</name>
    <message>
        <source>Arabic</source>
        <translation>アラビア語</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>中国語</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>オランダ語</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英語</translation>
    </message>
    <message>
        <source>French</source>
        <translation>フランス語</translation>
    </message>
    <message>
        <source>German</source>
        <translation>ドイツ語</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>ギリシャ語</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>イタリア語</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>韓国語</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>ポルトガル語</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>ロシア語</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>スペイン語</translation>
    </message>
    <message>
        <source>This looks like %1: Ctrl+L for %2</source>
        <translation>%1のようです: Ctrl+L で「%2」</translation>
    </message>
    <message>
        <source>Translated as %1: %2</source>
        <translation>%1として翻訳: %2</translation>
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
        <translation>%1 への接続が拒否されました。</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; was not found.</source>
        <translation>名前「%1」が見つかりませんでした。</translation>
    </message>
    <message>
        <source>The connection to %1 failed: %2.</source>
        <translation>%1 への接続に失敗しました: %2。</translation>
    </message>
    <message>
        <source>The connection to %1 closed before the answer was complete.</source>
        <translation>応答が完了する前に %1 への接続が閉じられました。</translation>
    </message>
    <message>
        <source>The answer from %1 cannot be read: %2.</source>
        <translation>%1 からの応答を読み取れません: %2。</translation>
    </message>
    <message>
        <source>The request cannot be sent: %1.</source>
        <translation>リクエストを送信できません: %1。</translation>
    </message>
    <message>
        <source>No complete answer came from %1 within the time limit of %2.</source>
        <translation>%2 の制限時間内に %1 から完全な応答がありませんでした。</translation>
    </message>
    <message>
        <source>The connection to %1 could not be established.</source>
        <translation>%1 への接続を確立できませんでした。</translation>
    </message>
</context>
<context>
    <name>TfrMain</name>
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
    <message>
        <source>Opens a text file into the text to translate.</source>
        <translation>テキストファイルを開いて翻訳するテキストにします。</translation>
    </message>
    <message>
        <source>Saves the translation to a text file.</source>
        <translation>翻訳をテキストファイルに保存します。</translation>
    </message>
    <message>
        <source>The file is not text: it holds NUL characters.</source>
        <translation>このファイルはテキストではありません: NUL 文字を含んでいます。</translation>
    </message>
    <message>
        <source>The file is not text: it holds NUL bytes.</source>
        <translation>このファイルはテキストではありません: NUL バイトを含んでいます。</translation>
    </message>
    <message>
        <source>The file starts as UTF-8 but is not valid UTF-8.</source>
        <translation>このファイルは UTF-8 として始まっていますが、正しい UTF-8 ではありません。</translation>
    </message>
    <message>
        <source>The file is not text in an encoding the program recognises.</source>
        <translation>このファイルは、プログラムが認識できるエンコーディングのテキストではありません。</translation>
    </message>
    <message>
        <source>Text files (*.txt *.text *.md *.csv *.srt);;All files (*)</source>
        <translation>テキストファイル (*.txt *.text *.md *.csv *.srt);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>The file is larger than %1 MiB, more than the program opens.</source>
        <translation>このファイルは %1 MiB を超えており、プログラムが開ける大きさを超えています。</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be opened.

%2</source>
        <translation>ファイル「%1」を開けません。

%2</translation>
    </message>
    <message>
        <source>%1 (%2) - %3</source>
        <translation>%1 (%2) - %3</translation>
    </message>
    <message>
        <source>The file starts as %1 but cannot be read as %1.</source>
        <translation>このファイルは %1 として始まっていますが、%1 として読み込めません。</translation>
    </message>
    <message>
        <source>translation</source>
        <translation>翻訳</translation>
    </message>
    <message>
        <source>Save the translation</source>
        <translation>翻訳を保存</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be saved.

%2</source>
        <translation>ファイル「%1」を保存できません。

%2</translation>
    </message>
    <message>
        <source>Partial translation: %1 of %2 pieces</source>
        <translation>部分的な翻訳: %2 個中 %1 個</translation>
    </message>
    <message>
        <source>System-wide Shortcut</source>
        <translation>システム全体のショートカット</translation>
    </message>
    <message>
        <source>Press the keys that translate the selected text from any program (Clear switches the shortcut off):</source>
        <translation>どのプログラムでも選択したテキストを翻訳するキーを押してください（「クリア」でショートカットをオフにします）：</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>Nothing to translate: %1</source>
        <translation>翻訳するものがありません: %1</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>%1, waiting for the desktop</source>
        <translation>%1、デスクトップの応答待ち</translation>
    </message>
    <message>
        <source>%1, used by another program</source>
        <translation>%1、ほかのプログラムが使用中</translation>
    </message>
    <message>
        <source>not offered by this desktop</source>
        <translation>このデスクトップでは使用できません</translation>
    </message>
    <message>
        <source>System-wide Shortcut (%1)...</source>
        <translation>システム全体のショートカット (%1)...</translation>
    </message>
    <message>
        <source>OpenDocument text</source>
        <translation>OpenDocument テキスト</translation>
    </message>
    <message>
        <source>OpenDocument spreadsheet</source>
        <translation>OpenDocument スプレッドシート</translation>
    </message>
    <message>
        <source>OpenDocument presentation</source>
        <translation>OpenDocument プレゼンテーション</translation>
    </message>
    <message>
        <source>Word document</source>
        <translation>Word 文書</translation>
    </message>
    <message>
        <source>Excel workbook</source>
        <translation>Excel ブック</translation>
    </message>
    <message>
        <source>PowerPoint presentation</source>
        <translation>PowerPoint プレゼンテーション</translation>
    </message>
    <message>
        <source>web page</source>
        <translation>ウェブページ</translation>
    </message>
    <message>
        <source>RTF document</source>
        <translation>RTF 文書</translation>
    </message>
    <message>
        <source>Close the Document</source>
        <translation>文書を閉じる</translation>
    </message>
    <message>
        <source>document</source>
        <translation>文書</translation>
    </message>
    <message>
        <source>Documents and text files (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf *.txt *.text *.md *.csv *.srt);;Documents (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf);;</source>
        <translation>文書とテキストファイル (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf *.txt *.text *.md *.csv *.srt);;文書 (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf);;</translation>
    </message>
    <message>
        <source>The document is larger than %1 MiB, more than the program translates.</source>
        <translation>文書が %1 MiB を超えています。プログラムが翻訳できる大きさを超えています。</translation>
    </message>
    <message>
        <source>Reading the document &quot;%1&quot;...</source>
        <translation>文書「%1」を読み込んでいます...</translation>
    </message>
    <message>
        <source>Translating the document: step %1 of %2</source>
        <translation>文書を翻訳しています: ステップ %1 / %2</translation>
    </message>
    <message>
        <source>The document was translated as &quot;%1&quot;; the list now shows &quot;%2&quot;. Save the translation as &quot;%1&quot;?</source>
        <translation>文書は「%1」で翻訳されました。一覧には現在「%2」が表示されています。「%1」の翻訳を保存しますか?</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Save the translated document</source>
        <translation>翻訳した文書を保存</translation>
    </message>
    <message>
        <source>Open a document or text file</source>
        <translation>文書またはテキストファイルを開く</translation>
    </message>
    <message>
        <source>The autostart entry %1 is not a regular file of at most 64 KiB; Tolkoran leaves it as it is.</source>
        <translation>自動起動エントリ %1 は 64 KiB 以下の通常ファイルではありません。Tolkoran はそのままにします。</translation>
    </message>
    <message>
        <source>There is no translation to save yet: press Translate first.</source>
        <translation>保存する翻訳はまだありません。先に「翻訳」を押してください。</translation>
    </message>
    <message>
        <source>Stopping after piece %1 of %2</source>
        <translation>%2 個中 %1 個目の後で停止します</translation>
    </message>
    <message>
        <source>Translating: piece %1 of %2 (Translate again stops)</source>
        <translation>翻訳中: %2 個中 %1 個目（もう一度「翻訳」で停止）</translation>
    </message>
    <message>
        <source>The service&apos;s answer holds no translation.</source>
        <translation>サービスの応答に翻訳が含まれていません。</translation>
    </message>
    <message>
        <source>The service answered %1.</source>
        <translation>サービスの応答: %1。</translation>
    </message>
    <message>
        <source>Tolkoran</source>
        <translation>Tolkoran</translation>
    </message>
    <message>
        <source>Tolkoran %1, by %2</source>
        <translation>Tolkoran %1、作者 %2</translation>
    </message>
    <message>
        <source>Licence: none published yet; all rights are reserved by its authors.</source>
        <translation>ライセンス: まだ公開されていません。すべての権利は作者に帰属します。</translation>
    </message>
    <message>
        <source>Swap the languages</source>
        <translation>言語を入れ替える</translation>
    </message>
    <message>
        <source>Take the offered pair</source>
        <translation>提案された言語ペアを使う</translation>
    </message>
    <message>
        <source>The list has no pair the other way round from %1; nothing was changed.</source>
        <translation>一覧には「%1」の逆方向の言語ペアがありません。何も変更されていません。</translation>
    </message>
    <message>
        <source>The translation service is not answering now, so the engines in use are not known.</source>
        <translation>翻訳サービスが現在応答しないため、使用中のエンジンは不明です。</translation>
    </message>
    <message>
        <source>No engine can translate on this computer yet.</source>
        <translation>このコンピューターで翻訳できるエンジンはまだありません。</translation>
    </message>
    <message>
        <source>Translating with:</source>
        <translation>翻訳に使用:</translation>
    </message>
    <message>
        <source>Translation Servers...</source>
        <translation>翻訳サーバー...</translation>
    </message>
    <message>
        <source>Read Aloud</source>
        <translation>読み上げ</translation>
    </message>
    <message>
        <source>Stop Reading</source>
        <translation>読み上げを停止</translation>
        <source>Translate a Screen Area</source>
        <translation>画面の領域を翻訳</translation>
    </message>
    <message>
        <source>The screen cannot be captured: %1</source>
        <translation>画面を取り込めません: %1</translation>
    </message>
    <message>
        <source>the screenshot portal&apos;s picture cannot be read.</source>
        <translation>スクリーンショットポータルの画像を読み取れません。</translation>
    </message>
    <message>
        <source>no text was found in the screen area.</source>
        <translation>画面の領域に文字が見つかりませんでした。</translation>
    </message>
    <message>
        <source>Text in this pair&apos;s source language cannot be read from the screen: its recognition data is not installed.

Install the package %1 and try again.</source>
        <translation>この言語ペアの翻訳元の言語の文字は画面から読み取れません。認識用のデータがインストールされていません。

パッケージ %1 をインストールしてから、もう一度お試しください。</translation>
    </message>
    <message>
        <source>The text in the screen area could not be read: %1</source>
        <translation>画面の領域の文字を読み取れませんでした: %1</translation>
    </message>
    <message>
        <source>The screen cannot be captured here: this window system lets the program take no picture of it.</source>
        <translation>ここでは画面を取り込めません。このウィンドウシステムでは、プログラムが画面の画像を取得できません。</translation>
    </message>
    <message>
        <source>Translate a screen area</source>
        <translation>画面の領域を翻訳</translation>
    </message>
    <message>
        <source>Screen Area Shortcut (%1)...</source>
        <translation>画面の領域のショートカット（%1）...</translation>
    </message>
    <message>
        <source>Press the keys that freeze the screen to translate an area of it from any program (Clear switches the shortcut off):</source>
        <translation>どのプログラムからでも画面を止めてその領域を翻訳するキーを押してください（「クリア」でショートカットをオフにします）:</translation>
    </message>
</context>
<context>
    <name>tolkoran::GlobalShortcut</name>
    <message>
        <source>This desktop offers programs no system-wide shortcut; bind &quot;%1&quot; to a key in its keyboard settings.</source>
        <translation>このデスクトップはプログラムにシステム全体のショートカットを提供していません。キーボード設定で「%1」をキーに割り当ててください。</translation>
    </message>
    <message>
        <source>The key %1 is not on this keyboard.</source>
        <translation>キー %1 はこのキーボードにありません。</translation>
    </message>
    <message>
        <source>The shortcut %1 is used by another program.</source>
        <translation>ショートカット %1 はほかのプログラムが使用しています。</translation>
    </message>
</context>
<context>
    <name>tolkoran::OcrClient</name>
    <message>
        <source>the text recognition took too long and was stopped.</source>
        <translation>文字認識に時間がかかりすぎたため、停止しました。</translation>
    </message>
    <message>
        <source>the text recognition helper %1 could not be started: %2</source>
        <translation>文字認識の補助プログラム %1 を起動できませんでした: %2</translation>
    </message>
    <message>
        <source>the text recognition helper stopped unexpectedly; it will be started again next time.</source>
        <translation>文字認識の補助プログラムが予期せず終了しました。次回もう一度起動されます。</translation>
    </message>
</context>
<context>
    <name>tolkoran::PickText</name>
    <message>
        <source>the selection is empty</source>
        <translation>選択範囲が空です</translation>
    </message>
    <message>
        <source>the clipboard is empty</source>
        <translation>クリップボードが空です</translation>
    </message>
    <message>
        <source>the selection holds no text</source>
        <translation>選択範囲にテキストがありません</translation>
    </message>
    <message>
        <source>the clipboard holds no text</source>
        <translation>クリップボードにテキストがありません</translation>
    </message>
    <message>
        <source>the selection was not handed over in time</source>
        <translation>選択範囲が時間内に渡されませんでした</translation>
    </message>
    <message>
        <source>the clipboard was not handed over in time</source>
        <translation>クリップボードが時間内に渡されませんでした</translation>
    </message>
    <message>
        <source>the selection was not handed over (%1)</source>
        <translation>選択範囲が渡されませんでした (%1)</translation>
    </message>
    <message>
        <source>the clipboard was not handed over (%1)</source>
        <translation>クリップボードが渡されませんでした (%1)</translation>
    </message>
    <message>
        <source>wl-paste from wl-clipboard is not installed</source>
        <translation>wl-clipboard の wl-paste がインストールされていません</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1。</translation>
    </message>
    <message>
        <source>the selection and the clipboard are empty.</source>
        <translation>選択範囲もクリップボードも空です。</translation>
    </message>
    <message>
        <source>the selection and the clipboard hold no text.</source>
        <translation>選択範囲にもクリップボードにもテキストがありません。</translation>
    </message>
    <message>
        <source>%1 and %2.</source>
        <translation>%1。%2。</translation>
    </message>
</context>
<context>
    <name>tolkoran::PortalShortcut</name>
    <message>
        <source>the desktop made no shortcut session</source>
        <translation>デスクトップがショートカットのセッションを作成しませんでした</translation>
    </message>
    <message>
        <source>Translate the selection</source>
        <translation>選択範囲を翻訳</translation>
    </message>
    <message>
        <source>The desktop did not give Tolkoran its shortcut.</source>
        <translation>デスクトップは Tolkoran にショートカットを割り当てませんでした。</translation>
    </message>
    <message>
        <source>the desktop refused the shortcut</source>
        <translation>デスクトップがショートカットを拒否しました</translation>
    </message>
    <message>
        <source>The desktop gave the shortcut %1.</source>
        <translation>デスクトップはショートカット %1 を割り当てました。</translation>
    </message>
    <message>
        <source>The system-wide shortcut could not be set up (%1).</source>
        <translation>システム全体のショートカットを設定できませんでした (%1)。</translation>
    </message>
</context>
<context>
    <name>tolkoran::ProgramSettings</name>
    <message>
        <source>The settings file %1 cannot be read; Tolkoran uses its default settings.</source>
        <translation>設定ファイル %1 を読み込めません。Tolkoran は既定の設定を使用します。</translation>
    </message>
    <message>
        <source>The settings file %1 names no usable shortcut (&quot;%2&quot;); Tolkoran uses its default settings.</source>
        <translation>設定ファイル %1 に使用できるショートカットがありません (「%2」)。Tolkoran は既定の設定を使用します。</translation>
    </message>
    <message>
        <source>The folder of %1 could not be made.</source>
        <translation>%1 のフォルダーを作成できませんでした。</translation>
    </message>
    <message>
        <source>The damaged settings file %1 could not be moved aside.</source>
        <translation>破損した設定ファイル %1 を別の名前で退避できませんでした。</translation>
    </message>
    <message>
        <source>The settings could not be written to %1.</source>
        <translation>設定を %1 に書き込めませんでした。</translation>
    </message>
    <message>
        <source>A modifier key alone cannot be a shortcut: press it together with another key.</source>
        <translation>修飾キーだけではショートカットにできません。ほかのキーと一緒に押してください。</translation>
    </message>
    <message>
        <source>%1 without Ctrl, Alt or Super would be taken from every other program: choose a combination with one of them.</source>
        <translation>Ctrl、Alt、Super のない %1 はほかのすべてのプログラムから奪われてしまいます。いずれかを含む組み合わせを選んでください。</translation>
    </message>
    <message>
        <source>The settings file %1 is not a regular file of at most %2 KiB; Tolkoran uses its default settings and leaves the file as it is.</source>
        <translation>設定ファイル %1 は %2 KiB 以下の通常ファイルではありません。Tolkoran は既定の設定を使用し、ファイルはそのままにします。</translation>
    </message>
    <message>
        <source>The settings file %1 is not a regular file of at most %2 KiB; it is left as it is, and the settings were not saved.</source>
        <translation>設定ファイル %1 は %2 KiB 以下の通常ファイルではありません。ファイルはそのままにし、設定は保存されませんでした。</translation>
    </message>
</context>
<context>
    <name>tolkoran::ScreenshotPortal</name>
    <message>
        <source>the desktop&apos;s screenshot portal did not answer.</source>
        <translation>デスクトップのスクリーンショットポータルが応答しませんでした。</translation>
    </message>
    <message>
        <source>no session bus answers, so no screenshot portal either.</source>
        <translation>セッションバスが応答しないため、スクリーンショットポータルも使えません。</translation>
    </message>
    <message>
        <source>no screenshot portal answers on this desktop (xdg-desktop-portal with a back end such as xdg-desktop-portal-wlr or xdg-desktop-portal-gnome).</source>
        <translation>このデスクトップではスクリーンショットポータルが応答しません（xdg-desktop-portal と、xdg-desktop-portal-wlr や xdg-desktop-portal-gnome などのバックエンドが必要です）。</translation>
    </message>
    <message>
        <source>the screenshot portal refused: %1</source>
        <translation>スクリーンショットポータルが拒否しました: %1</translation>
    </message>
    <message>
        <source>the desktop did not give a picture of the screen.</source>
        <translation>デスクトップが画面の画像を渡しませんでした。</translation>
    </message>
    <message>
        <source>the screenshot portal&apos;s picture cannot be read.</source>
        <translation>スクリーンショットポータルの画像を読み取れません。</translation>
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
<context>
    <name>tolkoran::ui::PairMarks</name>
    <message>
        <source>Words only, from %1</source>
        <translation>単語のみ、%1 から</translation>
    </message>
    <message>
        <source>Its translation server cannot be used now</source>
        <translation>その翻訳サーバーは現在使用できません</translation>
    </message>
    <message>
        <source>Needs a translation server</source>
        <translation>翻訳サーバーが必要です</translation>
    </message>
    <message>
        <source>Apertium, on this computer</source>
        <translation>Apertium（このコンピューター上）</translation>
    </message>
    <message>
        <source>OpenCC, on this computer</source>
        <translation>OpenCC（このコンピューター上）</translation>
    </message>
    <message>
        <source>The dictionary %1, on this computer</source>
        <translation>辞書 %1（このコンピューター上）</translation>
    </message>
    <message>
        <source>The translation server %1</source>
        <translation>翻訳サーバー %1</translation>
    </message>
</context>
<context>
    <name>tolkoran::ui::Reader</name>
    <message>
        <source>Reading aloud needs the desktop&apos;s speech service through Qt: install the package qt6-speech-speechd-plugin.</source>
        <translation>読み上げには Qt からデスクトップの音声サービスを使う必要があります。パッケージ qt6-speech-speechd-plugin をインストールしてください。</translation>
    </message>
    <message>
        <source>Reading aloud needs the speech service: install the package speech-dispatcher.</source>
        <translation>読み上げには音声サービスが必要です。パッケージ speech-dispatcher をインストールしてください。</translation>
    </message>
    <message>
        <source>No voice of the speech service reads %1: install the package speech-dispatcher-espeak-ng.</source>
        <translation>音声サービスに%1を読む声がありません。パッケージ speech-dispatcher-espeak-ng をインストールしてください。</translation>
    </message>
</context>
<context>
    <name>tolkoran::ui::ServersDialog</name>
    <message>
        <source>Translation Servers</source>
        <translation>翻訳サーバー</translation>
    </message>
    <message>
        <source>The servers in %1, asked in this order for the pairs this computer cannot translate. The translation service reads the file when it starts.</source>
        <translation>%1 にあるサーバーです。このコンピューターで翻訳できない言語ペアについて、この順に問い合わせます。翻訳サービスは起動時にこのファイルを読み込みます。</translation>
    </message>
    <message>
        <source>Translation servers</source>
        <translation>翻訳サーバー</translation>
    </message>
    <message>
        <source>&amp;Kind:</source>
        <translation>種類(&amp;K):</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>アドレス(&amp;A):</translation>
    </message>
    <message>
        <source>API ke&amp;y:</source>
        <translation>API キー(&amp;Y):</translation>
    </message>
    <message>
        <source>A&amp;dd</source>
        <translation>追加(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>削除(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Check</source>
        <translation>確認(&amp;C)</translation>
    </message>
    <message>
        <source>%1 cannot be read; it is left as it is.</source>
        <translation>%1 を読み込めません。そのままにします。</translation>
    </message>
    <message>
        <source>%1 is not a settings file (line %2); it is left as it is.</source>
        <translation>%1 は設定ファイルではありません（%2 行目）。そのままにします。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an http:// or https:// address.</source>
        <translation>「%1」は http:// または https:// のアドレスではありません。</translation>
    </message>
    <message>
        <source>Added %1; OK saves it.</source>
        <translation>%1 を追加しました。OK で保存します。</translation>
    </message>
    <message>
        <source>Asking %1 for its pairs...</source>
        <translation>%1 に言語ペアを問い合わせています...</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2</source>
        <translation>%1 は使用できません: %2</translation>
    </message>
    <message>
        <source>%1 lists no pairs.</source>
        <translation>%1 は言語ペアを示しません。</translation>
    </message>
    <message>
        <source>%1 offers %2 pairs: %3</source>
        <translation>%1 は %2 個の言語ペアを提供しています: %3</translation>
    </message>
    <message>
        <source>%1 was not read, so it is not written over.</source>
        <translation>%1 は読み込まれていないため、上書きしません。</translation>
    </message>
    <message>
        <source>The folder of %1 cannot be made.</source>
        <translation>%1 のフォルダーを作成できません。</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 に書き込めません: %2</translation>
    </message>
</context>
</TS>
