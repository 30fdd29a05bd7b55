<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>LangPair</name>
    <message>
        <source>Arabic to English</source>
        <translation>Arabe vers anglais</translation>
    </message>
    <message>
        <source>Chinese to English</source>
        <translation>Chinois vers anglais</translation>
    </message>
    <message>
        <source>Chinese (Simplified to Traditional)</source>
        <translation>Chinois (simplifié vers traditionnel)</translation>
    </message>
    <message>
        <source>Chinese (Traditional to Simplified)</source>
        <translation>Chinois (traditionnel vers simplifié)</translation>
    </message>
    <message>
        <source>Dutch to English</source>
        <translation>Néerlandais vers anglais</translation>
    </message>
    <message>
        <source>English to Arabic</source>
        <translation>Anglais vers arabe</translation>
    </message>
    <message>
        <source>English to Chinese (Simplified)</source>
        <translation>Anglais vers chinois (simplifié)</translation>
    </message>
    <message>
        <source>English to Chinese (Traditional)</source>
        <translation>Anglais vers chinois (traditionnel)</translation>
    </message>
    <message>
        <source>English to Dutch</source>
        <translation>Anglais vers néerlandais</translation>
    </message>
    <message>
        <source>English to French</source>
        <translation>Anglais vers français</translation>
    </message>
    <message>
        <source>English to German</source>
        <translation>Anglais vers allemand</translation>
    </message>
    <message>
        <source>English to Greek</source>
        <translation>Anglais vers grec</translation>
    </message>
    <message>
        <source>English to Italian</source>
        <translation>Anglais vers italien</translation>
    </message>
    <message>
        <source>English to Japanese</source>
        <translation>Anglais vers japonais</translation>
    </message>
    <message>
        <source>English to Korean</source>
        <translation>Anglais vers coréen</translation>
    </message>
    <message>
        <source>English to Portuguese</source>
        <translation>Anglais vers portugais</translation>
    </message>
    <message>
        <source>English to Russian</source>
        <translation>Anglais vers russe</translation>
    </message>
    <message>
        <source>English to Spanish</source>
        <translation>Anglais vers espagnol</translation>
    </message>
    <message>
        <source>French to English</source>
        <translation>Français vers anglais</translation>
    </message>
    <message>
        <source>French to German</source>
        <translation>Français vers allemand</translation>
    </message>
    <message>
        <source>German to English</source>
        <translation>Allemand vers anglais</translation>
    </message>
    <message>
        <source>German to French</source>
        <translation>Allemand vers français</translation>
    </message>
    <message>
        <source>Greek to English</source>
        <translation>Grec vers anglais</translation>
    </message>
    <message>
        <source>Italian to English</source>
        <translation>Italien vers anglais</translation>
    </message>
    <message>
        <source>Japanese to English</source>
        <translation>Japonais vers anglais</translation>
    </message>
    <message>
        <source>Korean to English</source>
        <translation>Coréen vers anglais</translation>
    </message>
    <message>
        <source>Portuguese to English</source>
        <translation>Portugais vers anglais</translation>
    </message>
    <message>
        <source>Russian to English</source>
        <translation>Russe vers anglais</translation>
    </message>
    <message>
        <source>Spanish to English</source>
        <translation>Espagnol vers anglais</translation>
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
        <translation>Tolkoran (propulsé par Google&#xa0;:)</translation>
    </message>
    <message>
        <source>Put your text in the box below and press &quot;Translate&quot;</source>
        <translation>Saisissez votre texte dans la zone ci-dessous et appuyez sur «&#xa0;Traduire&#xa0;»</translation>
    </message>
    <message>
        <source>&amp;Translate</source>
        <translation>&amp;Traduire</translation>
    </message>
    <message>
        <source>&amp;Open file storage...</source>
        <translation>&amp;Ouvrir le stockage de fichiers...</translation>
    </message>
    <message>
        <source>&amp;Save file storage...</source>
        <translation>&amp;Enregistrer dans le stockage de fichiers...</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>Options...</translation>
    </message>
    <message>
        <source>Set Vertical Split</source>
        <translation>Séparation verticale</translation>
    </message>
    <message>
        <source>Set Horizontal Split</source>
        <translation>Séparation horizontale</translation>
    </message>
    <message>
        <source>&amp;Run with Windows starts (MS-Windows)</source>
        <translation>&amp;Lancer au démarrage de Windows (MS-Windows)</translation>
    </message>
    <message>
        <source>&amp;Reset Position and Size</source>
        <translation>&amp;Réinitialiser la position et la taille</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Show Program</source>
        <translation>Afficher le programme</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Tolkoran - by %1</source>
        <translation>Tolkoran - par %1</translation>
    </message>
    <message>
        <source>Tolkoran, by %1<byte value="xd"/>Go to =&gt; &quot;%2&quot;</source>
        <translation>Tolkoran, par %1<byte value="xd"/>Aller à =&gt; «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>Not available yet!</source>
        <translation>Pas encore disponible&#xa0;!</translation>
    </message>
    <message>
        <source>Do you want reset position and size of window?</source>
        <translation>Voulez-vous réinitialiser la position et la taille de la fenêtre&#xa0;?</translation>
    </message>
    <message>
        <source>The start-up entry could not be changed.</source>
        <translation>L’entrée de démarrage automatique n’a pas pu être modifiée.</translation>
    </message>
    <message>
        <source>Text to translate</source>
        <translation>Texte à traduire</translation>
    </message>
    <message>
        <source>Write or paste the text here. Translate, or Enter, sends it for translation.</source>
        <translation>Écrivez ou collez le texte ici. «&#xa0;Traduire&#xa0;», ou Entrée, l’envoie à la traduction.</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Traduction</translation>
    </message>
    <message>
        <source>The translation appears here when it arrives. It can be edited.</source>
        <translation>La traduction apparaît ici dès qu’elle arrive. Elle peut être modifiée.</translation>
    </message>
    <message>
        <source>Language pair</source>
        <translation>Paire de langues</translation>
    </message>
    <message>
        <source>The languages to translate from and to.</source>
        <translation>Les langues source et cible de la traduction.</translation>
    </message>
    <message>
        <source>Translates the text to translate with the chosen language pair.</source>
        <translation>Traduit le texte avec la paire de langues choisie.</translation>
    </message>
    <message>
        <source>Not available yet.</source>
        <translation>Pas encore disponible.</translation>
    </message>
    <message>
        <source>Opens the options menu: window position and size, start with the session, editor layout.</source>
        <translation>Ouvre le menu des options&#xa0;: position et taille de la fenêtre, démarrage avec la session, disposition des éditeurs.</translation>
    </message>
    <message>
        <source>Translates text between 29 language pairs. F1 shows About, Ctrl+Q ends the program.</source>
        <translation>Traduit du texte entre 29 paires de langues. F1 affiche «&#xa0;À propos&#xa0;», Ctrl+Q quitte le programme.</translation>
    </message>
    <message>
        <source>Translation: %1</source>
        <translation>Traduction&#xa0;: %1</translation>
    </message>
    <message>
        <source>The service address &quot;%1&quot; is not usable.</source>
        <translation>L’adresse du service «&#xa0;%1&#xa0;» n’est pas utilisable.</translation>
    </message>
    <message>
        <source>Some error when getting data from Internet. Please check you connection</source>
        <translation>Erreur lors de la récupération des données depuis Internet. Veuillez vérifier votre connexion</translation>
    </message>
</context>
<context>
    <name>tolkoran::ui::Application</name>
    <message>
        <source>Press Ok to ignore and risk data corruption.</source>
        <translation>Appuyez sur OK pour ignorer l&apos;erreur au risque d&apos;endommager les données.</translation>
    </message>
    <message>
        <source>Press Cancel to kill the program.</source>
        <translation>Appuyez sur Annuler pour arrêter le programme.</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
</context>
</TS>
