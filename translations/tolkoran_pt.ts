<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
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
        <translation>Tolkoran (com tecnologia Google :)</translation>
    </message>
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
        <source>Tolkoran, by %1<byte value="xd"/>Go to =&gt; &quot;%2&quot;</source>
        <translation>Tolkoran, por %1<byte value="xd"/>Acesse =&gt; &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Not available yet!</source>
        <translation>Ainda não disponível!</translation>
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
        <source>Not available yet.</source>
        <translation>Ainda não disponível.</translation>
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
</TS>
