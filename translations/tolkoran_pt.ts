<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>Failure</name>
    <message>
        <source>This computer could not translate the text.</source>
        <translation>Este computador não conseguiu traduzir o texto.</translation>
    </message>
    <message>
        <source>Tolkoran&apos;s translation service on this computer did not answer.</source>
        <translation>O serviço de tradução do Tolkoran neste computador não respondeu.</translation>
    </message>
    <message>
        <source>%1 cannot be translated on this computer.</source>
        <translation>%1 não pode ser traduzido neste computador.</translation>
    </message>
    <message>
        <source>Installing %1 from Debian brings it; or add a translation server that offers the pair with Options → Translation Servers... (kept in %2).</source>
        <translation>Instalar %1 do Debian traz isso; ou adicione um servidor de tradução que ofereça o par em Opções → Servidores de tradução... (guardado em %2).</translation>
    </message>
    <message>
        <source>Debian has no package for it: add a translation server that offers the pair with Options → Translation Servers... (kept in %1).</source>
        <translation>O Debian não tem pacote para isso: adicione um servidor de tradução que ofereça o par em Opções → Servidores de tradução... (guardado em %1).</translation>
    </message>
</context>
<context>
    <name>LangPair</name>
    <message>
        <source>Arabic to English</source>
        <translation>Árabe para inglês</translation>
    </message>
    <message>
        <source>Chinese to English</source>
        <translation>Chinês para inglês</translation>
    </message>
    <message>
        <source>Chinese (Simplified to Traditional)</source>
        <translation>Chinês (simplificado para tradicional)</translation>
    </message>
    <message>
        <source>Chinese (Traditional to Simplified)</source>
        <translation>Chinês (tradicional para simplificado)</translation>
    </message>
    <message>
        <source>Dutch to English</source>
        <translation>Holandês para inglês</translation>
    </message>
    <message>
        <source>English to Arabic</source>
        <translation>Inglês para árabe</translation>
    </message>
    <message>
        <source>English to Chinese (Simplified)</source>
        <translation>Inglês para chinês (simplificado)</translation>
    </message>
    <message>
        <source>English to Chinese (Traditional)</source>
        <translation>Inglês para chinês (tradicional)</translation>
    </message>
    <message>
        <source>English to Dutch</source>
        <translation>Inglês para holandês</translation>
    </message>
    <message>
        <source>English to French</source>
        <translation>Inglês para francês</translation>
    </message>
    <message>
        <source>English to German</source>
        <translation>Inglês para alemão</translation>
    </message>
    <message>
        <source>English to Greek</source>
        <translation>Inglês para grego</translation>
    </message>
    <message>
        <source>English to Italian</source>
        <translation>Inglês para italiano</translation>
    </message>
    <message>
        <source>English to Japanese</source>
        <translation>Inglês para japonês</translation>
    </message>
    <message>
        <source>English to Korean</source>
        <translation>Inglês para coreano</translation>
    </message>
    <message>
        <source>English to Portuguese</source>
        <translation>Inglês para português</translation>
    </message>
    <message>
        <source>English to Russian</source>
        <translation>Inglês para russo</translation>
    </message>
    <message>
        <source>English to Spanish</source>
        <translation>Inglês para espanhol</translation>
    </message>
    <message>
        <source>French to English</source>
        <translation>Francês para inglês</translation>
    </message>
    <message>
        <source>French to German</source>
        <translation>Francês para alemão</translation>
    </message>
    <message>
        <source>German to English</source>
        <translation>Alemão para inglês</translation>
    </message>
    <message>
        <source>German to French</source>
        <translation>Alemão para francês</translation>
    </message>
    <message>
        <source>Greek to English</source>
        <translation>Grego para inglês</translation>
    </message>
    <message>
        <source>Italian to English</source>
        <translation>Italiano para inglês</translation>
    </message>
    <message>
        <source>Japanese to English</source>
        <translation>Japonês para inglês</translation>
    </message>
    <message>
        <source>Korean to English</source>
        <translation>Coreano para inglês</translation>
    </message>
    <message>
        <source>Portuguese to English</source>
        <translation>Português para inglês</translation>
    </message>
    <message>
        <source>Russian to English</source>
        <translation>Russo para inglês</translation>
    </message>
    <message>
        <source>Spanish to English</source>
        <translation>Espanhol para inglês</translation>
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
        <translation>chinês</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>holandês</translation>
    </message>
    <message>
        <source>English</source>
        <translation>inglês</translation>
    </message>
    <message>
        <source>French</source>
        <translation>francês</translation>
    </message>
    <message>
        <source>German</source>
        <translation>alemão</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>grego</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>italiano</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>japonês</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>coreano</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>português</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>russo</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>espanhol</translation>
    </message>
    <message>
        <source>This looks like %1: Ctrl+L for %2</source>
        <translation>Parece %1: Ctrl+L para %2</translation>
    </message>
    <message>
        <source>Translated as %1: %2</source>
        <translation>Traduzido como %1: %2</translation>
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
        <translation>A conexão com %1 foi recusada.</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; was not found.</source>
        <translation>O nome “%1” não foi encontrado.</translation>
    </message>
    <message>
        <source>The connection to %1 failed: %2.</source>
        <translation>A conexão com %1 falhou: %2.</translation>
    </message>
    <message>
        <source>The connection to %1 closed before the answer was complete.</source>
        <translation>A conexão com %1 foi fechada antes de a resposta estar completa.</translation>
    </message>
    <message>
        <source>The answer from %1 cannot be read: %2.</source>
        <translation>Não é possível ler a resposta de %1: %2.</translation>
    </message>
    <message>
        <source>The request cannot be sent: %1.</source>
        <translation>Não é possível enviar a solicitação: %1.</translation>
    </message>
    <message>
        <source>No complete answer came from %1 within the time limit of %2.</source>
        <translation>Nenhuma resposta completa veio de %1 dentro do limite de tempo de %2.</translation>
    </message>
    <message>
        <source>The connection to %1 could not be established.</source>
        <translation>Não foi possível estabelecer a conexão com %1.</translation>
    </message>
</context>
<context>
    <name>TfrMain</name>
    <message>
        <source>Put your text in the box below and press &quot;Translate&quot;</source>
        <translation>Coloque seu texto na caixa abaixo e pressione &quot;Traduzir&quot;</translation>
    </message>
    <message>
        <source>&amp;Translate</source>
        <translation>&amp;Traduzir</translation>
    </message>
    <message>
        <source>&amp;Open file storage...</source>
        <translation>&amp;Abrir armazenamento de arquivos...</translation>
    </message>
    <message>
        <source>&amp;Save file storage...</source>
        <translation>&amp;Salvar armazenamento de arquivos...</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>Opções...</translation>
    </message>
    <message>
        <source>Set Vertical Split</source>
        <translation>Divisão vertical</translation>
    </message>
    <message>
        <source>Set Horizontal Split</source>
        <translation>Divisão horizontal</translation>
    </message>
    <message>
        <source>&amp;Run with Windows starts (MS-Windows)</source>
        <translation>&amp;Executar ao iniciar o Windows (MS-Windows)</translation>
    </message>
    <message>
        <source>&amp;Reset Position and Size</source>
        <translation>&amp;Redefinir posição e tamanho</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>Show Program</source>
        <translation>Mostrar programa</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>Tolkoran - by %1</source>
        <translation>Tolkoran - por %1</translation>
    </message>
    <message>
        <source>Do you want reset position and size of window?</source>
        <translation>Deseja redefinir a posição e o tamanho da janela?</translation>
    </message>
    <message>
        <source>The start-up entry could not be changed.</source>
        <translation>Não foi possível alterar a entrada de inicialização automática.</translation>
    </message>
    <message>
        <source>Text to translate</source>
        <translation>Texto a traduzir</translation>
    </message>
    <message>
        <source>Write or paste the text here. Translate, or Enter, sends it for translation.</source>
        <translation>Escreva ou cole o texto aqui. &quot;Traduzir&quot;, ou Enter, o envia para tradução.</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Tradução</translation>
    </message>
    <message>
        <source>The translation appears here when it arrives. It can be edited.</source>
        <translation>A tradução aparece aqui quando chega. Ela pode ser editada.</translation>
    </message>
    <message>
        <source>Language pair</source>
        <translation>Par de idiomas</translation>
    </message>
    <message>
        <source>The languages to translate from and to.</source>
        <translation>Os idiomas de origem e de destino.</translation>
    </message>
    <message>
        <source>Translates the text to translate with the chosen language pair.</source>
        <translation>Traduz o texto com o par de idiomas escolhido.</translation>
    </message>
    <message>
        <source>Opens the options menu: window position and size, start with the session, editor layout.</source>
        <translation>Abre o menu de opções: posição e tamanho da janela, início com a sessão, disposição dos editores.</translation>
    </message>
    <message>
        <source>Translates text between 29 language pairs. F1 shows About, Ctrl+Q ends the program.</source>
        <translation>Traduz texto entre 29 pares de idiomas. F1 mostra &quot;Sobre&quot;, Ctrl+Q encerra o programa.</translation>
    </message>
    <message>
        <source>Translation: %1</source>
        <translation>Tradução: %1</translation>
    </message>
    <message>
        <source>The service address &quot;%1&quot; is not usable.</source>
        <translation>O endereço do serviço &quot;%1&quot; não pode ser usado.</translation>
    </message>
    <message>
        <source>Some error when getting data from Internet. Please check you connection</source>
        <translation>Erro ao obter dados da Internet. Verifique sua conexão</translation>
    </message>
    <message>
        <source>Opens a text file into the text to translate.</source>
        <translation>Abre um arquivo de texto como texto a traduzir.</translation>
    </message>
    <message>
        <source>Saves the translation to a text file.</source>
        <translation>Salva a tradução em um arquivo de texto.</translation>
    </message>
    <message>
        <source>The file is not text: it holds NUL characters.</source>
        <translation>O arquivo não é texto: contém caracteres NUL.</translation>
    </message>
    <message>
        <source>The file is not text: it holds NUL bytes.</source>
        <translation>O arquivo não é texto: contém bytes NUL.</translation>
    </message>
    <message>
        <source>The file starts as UTF-8 but is not valid UTF-8.</source>
        <translation>O arquivo começa como UTF-8, mas não é UTF-8 válido.</translation>
    </message>
    <message>
        <source>The file is not text in an encoding the program recognises.</source>
        <translation>O arquivo não é texto em uma codificação que o programa reconheça.</translation>
    </message>
    <message>
        <source>Text files (*.txt *.text *.md *.csv *.srt);;All files (*)</source>
        <translation>Arquivos de texto (*.txt *.text *.md *.csv *.srt);;Todos os arquivos (*)</translation>
    </message>
    <message>
        <source>The file is larger than %1 MiB, more than the program opens.</source>
        <translation>O arquivo tem mais de %1 MiB, mais do que o programa abre.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be opened.

%2</source>
        <translation>Não é possível abrir o arquivo &quot;%1&quot;.

%2</translation>
    </message>
    <message>
        <source>%1 (%2) - %3</source>
        <translation>%1 (%2) - %3</translation>
    </message>
    <message>
        <source>The file starts as %1 but cannot be read as %1.</source>
        <translation>O arquivo começa como %1, mas não pode ser lido como %1.</translation>
    </message>
    <message>
        <source>translation</source>
        <translation>tradução</translation>
    </message>
    <message>
        <source>Save the translation</source>
        <translation>Salvar a tradução</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be saved.

%2</source>
        <translation>Não é possível salvar o arquivo &quot;%1&quot;.

%2</translation>
    </message>
    <message>
        <source>Partial translation: %1 of %2 pieces</source>
        <translation>Tradução parcial: %1 de %2 partes</translation>
    </message>
    <message>
        <source>System-wide Shortcut</source>
        <translation>Atalho global</translation>
    </message>
    <message>
        <source>Press the keys that translate the selected text from any program (Clear switches the shortcut off):</source>
        <translation>Pressione as teclas que traduzem o texto selecionado em qualquer programa (Limpar desativa o atalho):</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Limpar</translation>
    </message>
    <message>
        <source>Nothing to translate: %1</source>
        <translation>Nada para traduzir: %1</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desativado</translation>
    </message>
    <message>
        <source>%1, waiting for the desktop</source>
        <translation>%1, aguardando o ambiente de trabalho</translation>
    </message>
    <message>
        <source>%1, used by another program</source>
        <translation>%1, em uso por outro programa</translation>
    </message>
    <message>
        <source>not offered by this desktop</source>
        <translation>não oferecido por este ambiente de trabalho</translation>
    </message>
    <message>
        <source>System-wide Shortcut (%1)...</source>
        <translation>Atalho global (%1)...</translation>
    </message>
    <message>
        <source>OpenDocument text</source>
        <translation>Texto OpenDocument</translation>
    </message>
    <message>
        <source>OpenDocument spreadsheet</source>
        <translation>Planilha OpenDocument</translation>
    </message>
    <message>
        <source>OpenDocument presentation</source>
        <translation>Apresentação OpenDocument</translation>
    </message>
    <message>
        <source>Word document</source>
        <translation>Documento do Word</translation>
    </message>
    <message>
        <source>Excel workbook</source>
        <translation>Pasta de trabalho do Excel</translation>
    </message>
    <message>
        <source>PowerPoint presentation</source>
        <translation>Apresentação do PowerPoint</translation>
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
        <translation>Fechar o documento</translation>
    </message>
    <message>
        <source>document</source>
        <translation>documento</translation>
    </message>
    <message>
        <source>Documents and text files (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf *.txt *.text *.md *.csv *.srt);;Documents (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf);;</source>
        <translation>Documentos e arquivos de texto (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf *.txt *.text *.md *.csv *.srt);;Documentos (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf);;</translation>
    </message>
    <message>
        <source>The document is larger than %1 MiB, more than the program translates.</source>
        <translation>O documento tem mais de %1 MiB, mais do que o programa traduz.</translation>
    </message>
    <message>
        <source>Reading the document &quot;%1&quot;...</source>
        <translation>Lendo o documento &quot;%1&quot;...</translation>
    </message>
    <message>
        <source>Translating the document: step %1 of %2</source>
        <translation>Traduzindo o documento: passo %1 de %2</translation>
    </message>
    <message>
        <source>The document was translated as &quot;%1&quot;; the list now shows &quot;%2&quot;. Save the translation as &quot;%1&quot;?</source>
        <translation>O documento foi traduzido como &quot;%1&quot;; a lista agora mostra &quot;%2&quot;. Salvar a tradução como &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos os arquivos (*)</translation>
    </message>
    <message>
        <source>Save the translated document</source>
        <translation>Salvar o documento traduzido</translation>
    </message>
    <message>
        <source>Open a document or text file</source>
        <translation>Abrir um documento ou arquivo de texto</translation>
    </message>
    <message>
        <source>The autostart entry %1 is not a regular file of at most 64 KiB; Tolkoran leaves it as it is.</source>
        <translation>A entrada de início automático %1 não é um arquivo comum de no máximo 64 KiB; o Tolkoran a deixa como está.</translation>
    </message>
    <message>
        <source>There is no translation to save yet: press Translate first.</source>
        <translation>Ainda não há tradução para salvar: pressione Traduzir primeiro.</translation>
    </message>
    <message>
        <source>Stopping after piece %1 of %2</source>
        <translation>Parando após a parte %1 de %2</translation>
    </message>
    <message>
        <source>Translating: piece %1 of %2 (Translate again stops)</source>
        <translation>Traduzindo: parte %1 de %2 (Traduzir de novo interrompe)</translation>
    </message>
    <message>
        <source>The service&apos;s answer holds no translation.</source>
        <translation>A resposta do serviço não contém tradução.</translation>
    </message>
    <message>
        <source>The service answered %1.</source>
        <translation>O serviço respondeu %1.</translation>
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
        <translation>Licença: nenhuma publicada ainda; todos os direitos são reservados aos seus autores.</translation>
    </message>
    <message>
        <source>Swap the languages</source>
        <translation>Trocar os idiomas</translation>
    </message>
    <message>
        <source>Take the offered pair</source>
        <translation>Usar o par sugerido</translation>
    </message>
    <message>
        <source>The list has no pair the other way round from %1; nothing was changed.</source>
        <translation>A lista não tem o par inverso de %1; nada foi alterado.</translation>
    </message>
    <message>
        <source>The translation service is not answering now, so the engines in use are not known.</source>
        <translation>O serviço de tradução não está respondendo agora, por isso os motores em uso não são conhecidos.</translation>
    </message>
    <message>
        <source>No engine can translate on this computer yet.</source>
        <translation>Nenhum motor consegue traduzir neste computador ainda.</translation>
    </message>
    <message>
        <source>Translating with:</source>
        <translation>Traduzindo com:</translation>
    </message>
    <message>
        <source>Translation Servers...</source>
        <translation>Servidores de tradução...</translation>
    </message>
    <message>
        <source>Read Aloud</source>
        <translation>Ler em voz alta</translation>
    </message>
    <message>
        <source>Stop Reading</source>
        <translation>Parar a leitura</translation>
        <source>Translate a Screen Area</source>
        <translation>Traduzir uma área do ecrã</translation>
    </message>
    <message>
        <source>The screen cannot be captured: %1</source>
        <translation>Não é possível capturar o ecrã: %1</translation>
    </message>
    <message>
        <source>the screenshot portal&apos;s picture cannot be read.</source>
        <translation>não é possível ler a imagem do portal de capturas de ecrã.</translation>
    </message>
    <message>
        <source>no text was found in the screen area.</source>
        <translation>não foi encontrado texto na área do ecrã.</translation>
    </message>
    <message>
        <source>Text in this pair&apos;s source language cannot be read from the screen: its recognition data is not installed.

Install the package %1 and try again.</source>
        <translation>O texto na língua de origem deste par não pode ser lido do ecrã: os seus dados de reconhecimento não estão instalados.

Instale o pacote %1 e tente novamente.</translation>
    </message>
    <message>
        <source>The text in the screen area could not be read: %1</source>
        <translation>Não foi possível ler o texto da área do ecrã: %1</translation>
    </message>
    <message>
        <source>The screen cannot be captured here: this window system lets the program take no picture of it.</source>
        <translation>Aqui não é possível capturar o ecrã: este sistema de janelas não permite ao programa obter uma imagem dele.</translation>
    </message>
    <message>
        <source>Translate a screen area</source>
        <translation>Traduzir uma área do ecrã</translation>
    </message>
    <message>
        <source>Screen Area Shortcut (%1)...</source>
        <translation>Atalho para área do ecrã (%1)...</translation>
    </message>
    <message>
        <source>Press the keys that freeze the screen to translate an area of it from any program (Clear switches the shortcut off):</source>
        <translation>Prima as teclas que congelam o ecrã para traduzir uma área dele a partir de qualquer programa (Limpar desativa o atalho):</translation>
    </message>
</context>
<context>
    <name>tolkoran::GlobalShortcut</name>
    <message>
        <source>This desktop offers programs no system-wide shortcut; bind &quot;%1&quot; to a key in its keyboard settings.</source>
        <translation>Este ambiente de trabalho não oferece atalhos globais aos programas; associe &quot;%1&quot; a uma tecla nas configurações de teclado dele.</translation>
    </message>
    <message>
        <source>The key %1 is not on this keyboard.</source>
        <translation>A tecla %1 não existe neste teclado.</translation>
    </message>
    <message>
        <source>The shortcut %1 is used by another program.</source>
        <translation>O atalho %1 está em uso por outro programa.</translation>
    </message>
</context>
<context>
    <name>tolkoran::OcrClient</name>
    <message>
        <source>the text recognition took too long and was stopped.</source>
        <translation>o reconhecimento de texto demorou demasiado e foi interrompido.</translation>
    </message>
    <message>
        <source>the text recognition helper %1 could not be started: %2</source>
        <translation>não foi possível iniciar o assistente de reconhecimento de texto %1: %2</translation>
    </message>
    <message>
        <source>the text recognition helper stopped unexpectedly; it will be started again next time.</source>
        <translation>o assistente de reconhecimento de texto parou inesperadamente; será iniciado de novo da próxima vez.</translation>
    </message>
</context>
<context>
    <name>tolkoran::PickText</name>
    <message>
        <source>the selection is empty</source>
        <translation>a seleção está vazia</translation>
    </message>
    <message>
        <source>the clipboard is empty</source>
        <translation>a área de transferência está vazia</translation>
    </message>
    <message>
        <source>the selection holds no text</source>
        <translation>a seleção não contém texto</translation>
    </message>
    <message>
        <source>the clipboard holds no text</source>
        <translation>a área de transferência não contém texto</translation>
    </message>
    <message>
        <source>the selection was not handed over in time</source>
        <translation>a seleção não foi entregue a tempo</translation>
    </message>
    <message>
        <source>the clipboard was not handed over in time</source>
        <translation>a área de transferência não foi entregue a tempo</translation>
    </message>
    <message>
        <source>the selection was not handed over (%1)</source>
        <translation>a seleção não foi entregue (%1)</translation>
    </message>
    <message>
        <source>the clipboard was not handed over (%1)</source>
        <translation>a área de transferência não foi entregue (%1)</translation>
    </message>
    <message>
        <source>wl-paste from wl-clipboard is not installed</source>
        <translation>o wl-paste do wl-clipboard não está instalado</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>the selection and the clipboard are empty.</source>
        <translation>a seleção e a área de transferência estão vazias.</translation>
    </message>
    <message>
        <source>the selection and the clipboard hold no text.</source>
        <translation>a seleção e a área de transferência não contêm texto.</translation>
    </message>
    <message>
        <source>%1 and %2.</source>
        <translation>%1 e %2.</translation>
    </message>
</context>
<context>
    <name>tolkoran::PortalShortcut</name>
    <message>
        <source>the desktop made no shortcut session</source>
        <translation>o ambiente de trabalho não criou nenhuma sessão de atalhos</translation>
    </message>
    <message>
        <source>Translate the selection</source>
        <translation>Traduzir a seleção</translation>
    </message>
    <message>
        <source>The desktop did not give Tolkoran its shortcut.</source>
        <translation>O ambiente de trabalho não deu ao Tolkoran o seu atalho.</translation>
    </message>
    <message>
        <source>the desktop refused the shortcut</source>
        <translation>o ambiente de trabalho recusou o atalho</translation>
    </message>
    <message>
        <source>The desktop gave the shortcut %1.</source>
        <translation>O ambiente de trabalho atribuiu o atalho %1.</translation>
    </message>
    <message>
        <source>The system-wide shortcut could not be set up (%1).</source>
        <translation>Não foi possível configurar o atalho global (%1).</translation>
    </message>
</context>
<context>
    <name>tolkoran::ProgramSettings</name>
    <message>
        <source>The settings file %1 cannot be read; Tolkoran uses its default settings.</source>
        <translation>Não é possível ler o arquivo de configurações %1; o Tolkoran usa as configurações padrão.</translation>
    </message>
    <message>
        <source>The settings file %1 names no usable shortcut (&quot;%2&quot;); Tolkoran uses its default settings.</source>
        <translation>O arquivo de configurações %1 não indica nenhum atalho utilizável (&quot;%2&quot;); o Tolkoran usa as configurações padrão.</translation>
    </message>
    <message>
        <source>The folder of %1 could not be made.</source>
        <translation>Não foi possível criar a pasta de %1.</translation>
    </message>
    <message>
        <source>The damaged settings file %1 could not be moved aside.</source>
        <translation>Não foi possível pôr de lado o arquivo de configurações danificado %1.</translation>
    </message>
    <message>
        <source>The settings could not be written to %1.</source>
        <translation>Não foi possível gravar as configurações em %1.</translation>
    </message>
    <message>
        <source>A modifier key alone cannot be a shortcut: press it together with another key.</source>
        <translation>Uma tecla modificadora sozinha não pode ser um atalho: pressione-a junto com outra tecla.</translation>
    </message>
    <message>
        <source>%1 without Ctrl, Alt or Super would be taken from every other program: choose a combination with one of them.</source>
        <translation>%1 sem Ctrl, Alt ou Super seria tirado de todos os outros programas: escolha uma combinação com uma delas.</translation>
    </message>
    <message>
        <source>The settings file %1 is not a regular file of at most %2 KiB; Tolkoran uses its default settings and leaves the file as it is.</source>
        <translation>O arquivo de configurações %1 não é um arquivo comum de no máximo %2 KiB; o Tolkoran usa as configurações padrão e deixa o arquivo como está.</translation>
    </message>
    <message>
        <source>The settings file %1 is not a regular file of at most %2 KiB; it is left as it is, and the settings were not saved.</source>
        <translation>O arquivo de configurações %1 não é um arquivo comum de no máximo %2 KiB; ele fica como está e as configurações não foram salvas.</translation>
    </message>
</context>
<context>
    <name>tolkoran::ScreenshotPortal</name>
    <message>
        <source>the desktop&apos;s screenshot portal did not answer.</source>
        <translation>o portal de capturas de ecrã do ambiente de trabalho não respondeu.</translation>
    </message>
    <message>
        <source>no session bus answers, so no screenshot portal either.</source>
        <translation>nenhum barramento de sessão responde, portanto nenhum portal de capturas de ecrã também.</translation>
    </message>
    <message>
        <source>no screenshot portal answers on this desktop (xdg-desktop-portal with a back end such as xdg-desktop-portal-wlr or xdg-desktop-portal-gnome).</source>
        <translation>nenhum portal de capturas de ecrã responde neste ambiente de trabalho (xdg-desktop-portal com uma implementação como xdg-desktop-portal-wlr ou xdg-desktop-portal-gnome).</translation>
    </message>
    <message>
        <source>the screenshot portal refused: %1</source>
        <translation>o portal de capturas de ecrã recusou: %1</translation>
    </message>
    <message>
        <source>the desktop did not give a picture of the screen.</source>
        <translation>o ambiente de trabalho não forneceu uma imagem do ecrã.</translation>
    </message>
    <message>
        <source>the screenshot portal&apos;s picture cannot be read.</source>
        <translation>não é possível ler a imagem do portal de capturas de ecrã.</translation>
    </message>
</context>
<context>
    <name>tolkoran::ui::Application</name>
    <message>
        <source>Press Ok to ignore and risk data corruption.</source>
        <translation>Pressione OK para ignorar e arriscar a corrupção dos dados.</translation>
    </message>
    <message>
        <source>Press Cancel to kill the program.</source>
        <translation>Pressione Cancelar para encerrar o programa.</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erro desconhecido</translation>
    </message>
</context>
<context>
    <name>tolkoran::ui::PairMarks</name>
    <message>
        <source>Words only, from %1</source>
        <translation>Só palavras, de %1</translation>
    </message>
    <message>
        <source>Its translation server cannot be used now</source>
        <translation>O seu servidor de tradução não pode ser usado agora</translation>
    </message>
    <message>
        <source>Needs a translation server</source>
        <translation>Precisa de um servidor de tradução</translation>
    </message>
    <message>
        <source>Apertium, on this computer</source>
        <translation>Apertium, neste computador</translation>
    </message>
    <message>
        <source>OpenCC, on this computer</source>
        <translation>OpenCC, neste computador</translation>
    </message>
    <message>
        <source>The dictionary %1, on this computer</source>
        <translation>O dicionário %1, neste computador</translation>
    </message>
    <message>
        <source>The translation server %1</source>
        <translation>O servidor de tradução %1</translation>
    </message>
</context>
<context>
    <name>tolkoran::ui::Reader</name>
    <message>
        <source>Reading aloud needs the desktop&apos;s speech service through Qt: install the package qt6-speech-speechd-plugin.</source>
        <translation>Para ler em voz alta, o Qt precisa do serviço de voz do ambiente de trabalho: instale o pacote qt6-speech-speechd-plugin.</translation>
    </message>
    <message>
        <source>Reading aloud needs the speech service: install the package speech-dispatcher.</source>
        <translation>Para ler em voz alta é preciso o serviço de voz: instale o pacote speech-dispatcher.</translation>
    </message>
    <message>
        <source>No voice of the speech service reads %1: install the package speech-dispatcher-espeak-ng.</source>
        <translation>Nenhuma voz do serviço de voz lê %1: instale o pacote speech-dispatcher-espeak-ng.</translation>
    </message>
</context>
<context>
    <name>tolkoran::ui::ServersDialog</name>
    <message>
        <source>Translation Servers</source>
        <translation>Servidores de tradução</translation>
    </message>
    <message>
        <source>The servers in %1, asked in this order for the pairs this computer cannot translate. The translation service reads the file when it starts.</source>
        <translation>Os servidores em %1, consultados nesta ordem para os pares que este computador não consegue traduzir. O serviço de tradução lê o arquivo quando inicia.</translation>
    </message>
    <message>
        <source>Translation servers</source>
        <translation>Servidores de tradução</translation>
    </message>
    <message>
        <source>&amp;Kind:</source>
        <translation>&amp;Tipo:</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Endereço:</translation>
    </message>
    <message>
        <source>API ke&amp;y:</source>
        <translation>&amp;Chave da API:</translation>
    </message>
    <message>
        <source>A&amp;dd</source>
        <translation>A&amp;dicionar</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Remover</translation>
    </message>
    <message>
        <source>&amp;Check</source>
        <translation>&amp;Verificar</translation>
    </message>
    <message>
        <source>%1 cannot be read; it is left as it is.</source>
        <translation>%1 não pode ser lido; fica como está.</translation>
    </message>
    <message>
        <source>%1 is not a settings file (line %2); it is left as it is.</source>
        <translation>%1 não é um arquivo de configuração (linha %2); fica como está.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an http:// or https:// address.</source>
        <translation>&quot;%1&quot; não é um endereço http:// ou https://.</translation>
    </message>
    <message>
        <source>Added %1; OK saves it.</source>
        <translation>%1 adicionado; OK o salva.</translation>
    </message>
    <message>
        <source>Asking %1 for its pairs...</source>
        <translation>Perguntando a %1 pelos seus pares...</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2</source>
        <translation>%1 não pode ser usado: %2</translation>
    </message>
    <message>
        <source>%1 lists no pairs.</source>
        <translation>%1 não lista nenhum par.</translation>
    </message>
    <message>
        <source>%1 offers %2 pairs: %3</source>
        <translation>%1 oferece %2 pares: %3</translation>
    </message>
    <message>
        <source>%1 was not read, so it is not written over.</source>
        <translation>%1 não foi lido, por isso não é sobrescrito.</translation>
    </message>
    <message>
        <source>The folder of %1 cannot be made.</source>
        <translation>A pasta de %1 não pode ser criada.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 não pode ser gravado: %2</translation>
    </message>
</context>
</TS>
