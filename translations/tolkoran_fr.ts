<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Failure</name>
    <message>
        <source>This computer could not translate the text.</source>
        <translation>Cet ordinateur n’a pas pu traduire le texte.</translation>
    </message>
    <message>
        <source>Tolkoran&apos;s translation service on this computer did not answer.</source>
        <translation>Le service de traduction de Tolkoran sur cet ordinateur n’a pas répondu.</translation>
    </message>
    <message>
        <source>%1 cannot be translated on this computer.</source>
        <translation>%1 ne peut pas être traduit sur cet ordinateur.</translation>
    </message>
    <message>
        <source>Installing %1 from Debian brings it; or add a translation server that offers the pair with Options → Translation Servers... (kept in %2).</source>
        <translation>Installer %1 depuis Debian l’apporte ; ou ajoutez un serveur de traduction qui propose la paire avec Options → Serveurs de traduction... (enregistré dans %2).</translation>
    </message>
    <message>
        <source>Debian has no package for it: add a translation server that offers the pair with Options → Translation Servers... (kept in %1).</source>
        <translation>Debian n’a pas de paquet pour cela : ajoutez un serveur de traduction qui propose la paire avec Options → Serveurs de traduction... (enregistré dans %1).</translation>
    </message>
</context>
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
    <name>Language</name>
    <message>
        <source>Arabic</source>
        <translation>arabe</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>chinois</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>néerlandais</translation>
    </message>
    <message>
        <source>English</source>
        <translation>anglais</translation>
    </message>
    <message>
        <source>French</source>
        <translation>français</translation>
    </message>
    <message>
        <source>German</source>
        <translation>allemand</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>grec</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>italien</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>japonais</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>coréen</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>portugais</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>russe</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>espagnol</translation>
    </message>
    <message>
        <source>This looks like %1: Ctrl+L for %2</source>
        <translation>On dirait du %1 : Ctrl+L pour %2</translation>
    </message>
    <message>
        <source>Translated as %1: %2</source>
        <translation>Traduit comme %1 : %2</translation>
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
        <translation>La connexion à %1 a été refusée.</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; was not found.</source>
        <translation>Le nom « %1 » est introuvable.</translation>
    </message>
    <message>
        <source>The connection to %1 failed: %2.</source>
        <translation>La connexion à %1 a échoué : %2.</translation>
    </message>
    <message>
        <source>The connection to %1 closed before the answer was complete.</source>
        <translation>La connexion à %1 s’est fermée avant que la réponse soit complète.</translation>
    </message>
    <message>
        <source>The answer from %1 cannot be read: %2.</source>
        <translation>La réponse de %1 ne peut pas être lue : %2.</translation>
    </message>
    <message>
        <source>The request cannot be sent: %1.</source>
        <translation>La requête ne peut pas être envoyée : %1.</translation>
    </message>
    <message>
        <source>No complete answer came from %1 within the time limit of %2.</source>
        <translation>Aucune réponse complète n’est venue de %1 dans le délai de %2.</translation>
    </message>
    <message>
        <source>The connection to %1 could not be established.</source>
        <translation>La connexion à %1 n’a pas pu être établie.</translation>
    </message>
</context>
<context>
    <name>TfrMain</name>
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
    <message>
        <source>Opens a text file into the text to translate.</source>
        <translation>Ouvre un fichier texte comme texte à traduire.</translation>
    </message>
    <message>
        <source>Saves the translation to a text file.</source>
        <translation>Enregistre la traduction dans un fichier texte.</translation>
    </message>
    <message>
        <source>The file is not text: it holds NUL characters.</source>
        <translation>Le fichier n’est pas du texte : il contient des caractères NUL.</translation>
    </message>
    <message>
        <source>The file is not text: it holds NUL bytes.</source>
        <translation>Le fichier n’est pas du texte : il contient des octets NUL.</translation>
    </message>
    <message>
        <source>The file starts as UTF-8 but is not valid UTF-8.</source>
        <translation>Le fichier commence comme de l’UTF-8 mais n’est pas de l’UTF-8 valide.</translation>
    </message>
    <message>
        <source>The file is not text in an encoding the program recognises.</source>
        <translation>Le fichier n’est pas du texte dans un codage que le programme reconnaît.</translation>
    </message>
    <message>
        <source>Text files (*.txt *.text *.md *.csv *.srt);;All files (*)</source>
        <translation>Fichiers texte (*.txt *.text *.md *.csv *.srt);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>The file is larger than %1 MiB, more than the program opens.</source>
        <translation>Le fichier dépasse %1 Mio, plus que ce que le programme ouvre.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be opened.

%2</source>
        <translation>Impossible d’ouvrir le fichier « %1 ».

%2</translation>
    </message>
    <message>
        <source>%1 (%2) - %3</source>
        <translation>%1 (%2) - %3</translation>
    </message>
    <message>
        <source>The file starts as %1 but cannot be read as %1.</source>
        <translation>Le fichier commence comme du %1 mais ne peut pas être lu comme du %1.</translation>
    </message>
    <message>
        <source>translation</source>
        <translation>traduction</translation>
    </message>
    <message>
        <source>Save the translation</source>
        <translation>Enregistrer la traduction</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be saved.

%2</source>
        <translation>Impossible d’enregistrer le fichier « %1 ».

%2</translation>
    </message>
    <message>
        <source>Partial translation: %1 of %2 pieces</source>
        <translation>Traduction partielle : %1 parties sur %2</translation>
    </message>
    <message>
        <source>System-wide Shortcut</source>
        <translation>Raccourci global</translation>
    </message>
    <message>
        <source>Press the keys that translate the selected text from any program (Clear switches the shortcut off):</source>
        <translation>Appuyez sur les touches qui traduisent le texte sélectionné depuis n&apos;importe quel programme (Effacer désactive le raccourci)&#xa0;:</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Nothing to translate: %1</source>
        <translation>Rien à traduire&#xa0;: %1</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>%1, waiting for the desktop</source>
        <translation>%1, en attente du bureau</translation>
    </message>
    <message>
        <source>%1, used by another program</source>
        <translation>%1, utilisé par un autre programme</translation>
    </message>
    <message>
        <source>not offered by this desktop</source>
        <translation>non proposé par ce bureau</translation>
    </message>
    <message>
        <source>System-wide Shortcut (%1)...</source>
        <translation>Raccourci global (%1)...</translation>
    </message>
    <message>
        <source>OpenDocument text</source>
        <translation>Texte OpenDocument</translation>
    </message>
    <message>
        <source>OpenDocument spreadsheet</source>
        <translation>Classeur OpenDocument</translation>
    </message>
    <message>
        <source>OpenDocument presentation</source>
        <translation>Présentation OpenDocument</translation>
    </message>
    <message>
        <source>Word document</source>
        <translation>Document Word</translation>
    </message>
    <message>
        <source>Excel workbook</source>
        <translation>Classeur Excel</translation>
    </message>
    <message>
        <source>PowerPoint presentation</source>
        <translation>Présentation PowerPoint</translation>
    </message>
    <message>
        <source>web page</source>
        <translation>page web</translation>
    </message>
    <message>
        <source>RTF document</source>
        <translation>Document RTF</translation>
    </message>
    <message>
        <source>Close the Document</source>
        <translation>Fermer le document</translation>
    </message>
    <message>
        <source>document</source>
        <translation>document</translation>
    </message>
    <message>
        <source>Documents and text files (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf *.txt *.text *.md *.csv *.srt);;Documents (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf);;</source>
        <translation>Documents et fichiers texte (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf *.txt *.text *.md *.csv *.srt);;Documents (*.odt *.ods *.odp *.docx *.xlsx *.pptx *.html *.htm *.rtf);;</translation>
    </message>
    <message>
        <source>The document is larger than %1 MiB, more than the program translates.</source>
        <translation>Le document dépasse %1 Mio, plus que le programme ne traduit.</translation>
    </message>
    <message>
        <source>Reading the document &quot;%1&quot;...</source>
        <translation>Lecture du document « %1 »...</translation>
    </message>
    <message>
        <source>Translating the document: step %1 of %2</source>
        <translation>Traduction du document : étape %1 sur %2</translation>
    </message>
    <message>
        <source>The document was translated as &quot;%1&quot;; the list now shows &quot;%2&quot;. Save the translation as &quot;%1&quot;?</source>
        <translation>Le document a été traduit en « %1 » ; la liste affiche maintenant « %2 ». Enregistrer la traduction en « %1 » ?</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Save the translated document</source>
        <translation>Enregistrer le document traduit</translation>
    </message>
    <message>
        <source>Open a document or text file</source>
        <translation>Ouvrir un document ou un fichier texte</translation>
    </message>
    <message>
        <source>The autostart entry %1 is not a regular file of at most 64 KiB; Tolkoran leaves it as it is.</source>
        <translation>L’entrée de démarrage automatique %1 n’est pas un fichier ordinaire d’au plus 64 Kio ; Tolkoran la laisse telle quelle.</translation>
    </message>
    <message>
        <source>There is no translation to save yet: press Translate first.</source>
        <translation>Il n’y a encore aucune traduction à enregistrer : appuyez d’abord sur Traduire.</translation>
    </message>
    <message>
        <source>Stopping after piece %1 of %2</source>
        <translation>Arrêt après la partie %1 sur %2</translation>
    </message>
    <message>
        <source>Translating: piece %1 of %2 (Translate again stops)</source>
        <translation>Traduction : partie %1 sur %2 (Traduire à nouveau l’arrête)</translation>
    </message>
    <message>
        <source>The service&apos;s answer holds no translation.</source>
        <translation>La réponse du service ne contient aucune traduction.</translation>
    </message>
    <message>
        <source>The service answered %1.</source>
        <translation>Le service a répondu %1.</translation>
    </message>
    <message>
        <source>Tolkoran</source>
        <translation>Tolkoran</translation>
    </message>
    <message>
        <source>Tolkoran %1, by %2</source>
        <translation>Tolkoran %1, par %2</translation>
    </message>
    <message>
        <source>Licence: none published yet; all rights are reserved by its authors.</source>
        <translation>Licence : aucune publiée pour l’instant ; tous droits réservés à ses auteurs.</translation>
    </message>
    <message>
        <source>Swap the languages</source>
        <translation>Inverser les langues</translation>
    </message>
    <message>
        <source>Take the offered pair</source>
        <translation>Prendre la paire proposée</translation>
    </message>
    <message>
        <source>The list has no pair the other way round from %1; nothing was changed.</source>
        <translation>La liste n’a pas de paire inverse de %1 ; rien n’a été changé.</translation>
    </message>
    <message>
        <source>The translation service is not answering now, so the engines in use are not known.</source>
        <translation>Le service de traduction ne répond pas en ce moment : les moteurs utilisés ne sont pas connus.</translation>
    </message>
    <message>
        <source>No engine can translate on this computer yet.</source>
        <translation>Aucun moteur ne peut encore traduire sur cet ordinateur.</translation>
    </message>
    <message>
        <source>Translating with:</source>
        <translation>Traduction avec :</translation>
    </message>
    <message>
        <source>Translation Servers...</source>
        <translation>Serveurs de traduction...</translation>
    </message>
    <message>
        <source>Read Aloud</source>
        <translation>Lire à voix haute</translation>
    </message>
    <message>
        <source>Stop Reading</source>
        <translation>Arrêter la lecture</translation>
        <source>Translate a Screen Area</source>
        <translation>Traduire une zone de l’écran</translation>
    </message>
    <message>
        <source>The screen cannot be captured: %1</source>
        <translation>L&apos;écran ne peut pas être capturé : %1</translation>
    </message>
    <message>
        <source>the screenshot portal&apos;s picture cannot be read.</source>
        <translation>l’image du portail de capture d’écran ne peut pas être lue.</translation>
    </message>
    <message>
        <source>no text was found in the screen area.</source>
        <translation>aucun texte n&apos;a été trouvé dans la zone de l&apos;écran.</translation>
    </message>
    <message>
        <source>Text in this pair&apos;s source language cannot be read from the screen: its recognition data is not installed.

Install the package %1 and try again.</source>
        <translation>Le texte dans la langue source de cette paire ne peut pas être lu à l&apos;écran : ses données de reconnaissance ne sont pas installées.

Installez le paquet %1 et réessayez.</translation>
    </message>
    <message>
        <source>The text in the screen area could not be read: %1</source>
        <translation>Le texte de la zone de l&apos;écran n&apos;a pas pu être lu : %1</translation>
    </message>
    <message>
        <source>The screen cannot be captured here: this window system lets the program take no picture of it.</source>
        <translation>L&apos;écran ne peut pas être capturé ici : ce système de fenêtres ne permet pas au programme d&apos;en prendre une image.</translation>
    </message>
    <message>
        <source>Translate a screen area</source>
        <translation>Traduire une zone de l’écran</translation>
    </message>
    <message>
        <source>Screen Area Shortcut (%1)...</source>
        <translation>Raccourci de zone de l’écran (%1)...</translation>
    </message>
    <message>
        <source>Press the keys that freeze the screen to translate an area of it from any program (Clear switches the shortcut off):</source>
        <translation>Appuyez sur les touches qui figent l’écran pour en traduire une zone depuis n’importe quel programme (Effacer désactive le raccourci) :</translation>
    </message>
</context>
<context>
    <name>tolkoran::GlobalShortcut</name>
    <message>
        <source>This desktop offers programs no system-wide shortcut; bind &quot;%1&quot; to a key in its keyboard settings.</source>
        <translation>Ce bureau n&apos;offre aux programmes aucun raccourci global&#xa0;; associez «&#xa0;%1&#xa0;» à une touche dans ses paramètres du clavier.</translation>
    </message>
    <message>
        <source>The key %1 is not on this keyboard.</source>
        <translation>La touche %1 n&apos;existe pas sur ce clavier.</translation>
    </message>
    <message>
        <source>The shortcut %1 is used by another program.</source>
        <translation>Le raccourci %1 est utilisé par un autre programme.</translation>
    </message>
</context>
<context>
    <name>tolkoran::OcrClient</name>
    <message>
        <source>the text recognition took too long and was stopped.</source>
        <translation>la reconnaissance du texte a pris trop de temps et a été arrêtée.</translation>
    </message>
    <message>
        <source>the text recognition helper %1 could not be started: %2</source>
        <translation>l&apos;assistant de reconnaissance du texte %1 n&apos;a pas pu être démarré : %2</translation>
    </message>
    <message>
        <source>the text recognition helper stopped unexpectedly; it will be started again next time.</source>
        <translation>l&apos;assistant de reconnaissance du texte s&apos;est arrêté de façon inattendue ; il sera redémarré la prochaine fois.</translation>
    </message>
</context>
<context>
    <name>tolkoran::PickText</name>
    <message>
        <source>the selection is empty</source>
        <translation>la sélection est vide</translation>
    </message>
    <message>
        <source>the clipboard is empty</source>
        <translation>le presse-papiers est vide</translation>
    </message>
    <message>
        <source>the selection holds no text</source>
        <translation>la sélection ne contient pas de texte</translation>
    </message>
    <message>
        <source>the clipboard holds no text</source>
        <translation>le presse-papiers ne contient pas de texte</translation>
    </message>
    <message>
        <source>the selection was not handed over in time</source>
        <translation>la sélection n&apos;a pas été transmise à temps</translation>
    </message>
    <message>
        <source>the clipboard was not handed over in time</source>
        <translation>le presse-papiers n&apos;a pas été transmis à temps</translation>
    </message>
    <message>
        <source>the selection was not handed over (%1)</source>
        <translation>la sélection n&apos;a pas été transmise (%1)</translation>
    </message>
    <message>
        <source>the clipboard was not handed over (%1)</source>
        <translation>le presse-papiers n&apos;a pas été transmis (%1)</translation>
    </message>
    <message>
        <source>wl-paste from wl-clipboard is not installed</source>
        <translation>wl-paste de wl-clipboard n&apos;est pas installé</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>the selection and the clipboard are empty.</source>
        <translation>la sélection et le presse-papiers sont vides.</translation>
    </message>
    <message>
        <source>the selection and the clipboard hold no text.</source>
        <translation>la sélection et le presse-papiers ne contiennent pas de texte.</translation>
    </message>
    <message>
        <source>%1 and %2.</source>
        <translation>%1 et %2.</translation>
    </message>
</context>
<context>
    <name>tolkoran::PortalShortcut</name>
    <message>
        <source>the desktop made no shortcut session</source>
        <translation>le bureau n&apos;a créé aucune session de raccourcis</translation>
    </message>
    <message>
        <source>Translate the selection</source>
        <translation>Traduire la sélection</translation>
    </message>
    <message>
        <source>The desktop did not give Tolkoran its shortcut.</source>
        <translation>Le bureau n&apos;a pas donné son raccourci à Tolkoran.</translation>
    </message>
    <message>
        <source>the desktop refused the shortcut</source>
        <translation>le bureau a refusé le raccourci</translation>
    </message>
    <message>
        <source>The desktop gave the shortcut %1.</source>
        <translation>Le bureau a attribué le raccourci %1.</translation>
    </message>
    <message>
        <source>The system-wide shortcut could not be set up (%1).</source>
        <translation>Le raccourci global n&apos;a pas pu être configuré (%1).</translation>
    </message>
</context>
<context>
    <name>tolkoran::ProgramSettings</name>
    <message>
        <source>The settings file %1 cannot be read; Tolkoran uses its default settings.</source>
        <translation>Le fichier de paramètres %1 ne peut pas être lu&#xa0;; Tolkoran utilise ses paramètres par défaut.</translation>
    </message>
    <message>
        <source>The settings file %1 names no usable shortcut (&quot;%2&quot;); Tolkoran uses its default settings.</source>
        <translation>Le fichier de paramètres %1 n&apos;indique aucun raccourci utilisable («&#xa0;%2&#xa0;»)&#xa0;; Tolkoran utilise ses paramètres par défaut.</translation>
    </message>
    <message>
        <source>The folder of %1 could not be made.</source>
        <translation>Le dossier de %1 n&apos;a pas pu être créé.</translation>
    </message>
    <message>
        <source>The damaged settings file %1 could not be moved aside.</source>
        <translation>Le fichier de paramètres endommagé %1 n&apos;a pas pu être mis de côté.</translation>
    </message>
    <message>
        <source>The settings could not be written to %1.</source>
        <translation>Les paramètres n&apos;ont pas pu être écrits dans %1.</translation>
    </message>
    <message>
        <source>A modifier key alone cannot be a shortcut: press it together with another key.</source>
        <translation>Une touche de modification seule ne peut pas être un raccourci : utilisez-la avec une autre touche.</translation>
    </message>
    <message>
        <source>%1 without Ctrl, Alt or Super would be taken from every other program: choose a combination with one of them.</source>
        <translation>%1 sans Ctrl, Alt ou Super serait pris à tous les autres programmes : choisissez une combinaison avec l’une d’elles.</translation>
    </message>
    <message>
        <source>The settings file %1 is not a regular file of at most %2 KiB; Tolkoran uses its default settings and leaves the file as it is.</source>
        <translation>Le fichier de paramètres %1 n’est pas un fichier ordinaire d’au plus %2 Kio ; Tolkoran utilise ses paramètres par défaut et laisse le fichier tel quel.</translation>
    </message>
    <message>
        <source>The settings file %1 is not a regular file of at most %2 KiB; it is left as it is, and the settings were not saved.</source>
        <translation>Le fichier de paramètres %1 n’est pas un fichier ordinaire d’au plus %2 Kio ; il est laissé tel quel et les paramètres n’ont pas été enregistrés.</translation>
    </message>
</context>
<context>
    <name>tolkoran::ScreenshotPortal</name>
    <message>
        <source>the desktop&apos;s screenshot portal did not answer.</source>
        <translation>le portail de capture d’écran du bureau n’a pas répondu.</translation>
    </message>
    <message>
        <source>no session bus answers, so no screenshot portal either.</source>
        <translation>aucun bus de session ne répond, donc aucun portail de capture d’écran non plus.</translation>
    </message>
    <message>
        <source>no screenshot portal answers on this desktop (xdg-desktop-portal with a back end such as xdg-desktop-portal-wlr or xdg-desktop-portal-gnome).</source>
        <translation>aucun portail de capture d’écran ne répond sur ce bureau (xdg-desktop-portal avec une implémentation comme xdg-desktop-portal-wlr ou xdg-desktop-portal-gnome).</translation>
    </message>
    <message>
        <source>the screenshot portal refused: %1</source>
        <translation>le portail de capture d’écran a refusé : %1</translation>
    </message>
    <message>
        <source>the desktop did not give a picture of the screen.</source>
        <translation>le bureau n’a pas fourni d’image de l’écran.</translation>
    </message>
    <message>
        <source>the screenshot portal&apos;s picture cannot be read.</source>
        <translation>l’image du portail de capture d’écran ne peut pas être lue.</translation>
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
<context>
    <name>tolkoran::ui::PairMarks</name>
    <message>
        <source>Words only, from %1</source>
        <translation>Mots seulement, depuis %1</translation>
    </message>
    <message>
        <source>Its translation server cannot be used now</source>
        <translation>Son serveur de traduction est inutilisable pour l’instant</translation>
    </message>
    <message>
        <source>Needs a translation server</source>
        <translation>Nécessite un serveur de traduction</translation>
    </message>
    <message>
        <source>Apertium, on this computer</source>
        <translation>Apertium, sur cet ordinateur</translation>
    </message>
    <message>
        <source>OpenCC, on this computer</source>
        <translation>OpenCC, sur cet ordinateur</translation>
    </message>
    <message>
        <source>The dictionary %1, on this computer</source>
        <translation>Le dictionnaire %1, sur cet ordinateur</translation>
    </message>
    <message>
        <source>The translation server %1</source>
        <translation>Le serveur de traduction %1</translation>
    </message>
</context>
<context>
    <name>tolkoran::ui::Reader</name>
    <message>
        <source>Reading aloud needs the desktop&apos;s speech service through Qt: install the package qt6-speech-speechd-plugin.</source>
        <translation>Pour lire à voix haute, Qt a besoin du service vocal du bureau : installez le paquet qt6-speech-speechd-plugin.</translation>
    </message>
    <message>
        <source>Reading aloud needs the speech service: install the package speech-dispatcher.</source>
        <translation>Pour lire à voix haute, il faut le service vocal : installez le paquet speech-dispatcher.</translation>
    </message>
    <message>
        <source>No voice of the speech service reads %1: install the package speech-dispatcher-espeak-ng.</source>
        <translation>Aucune voix du service vocal ne lit %1 : installez le paquet speech-dispatcher-espeak-ng.</translation>
    </message>
</context>
<context>
    <name>tolkoran::ui::ServersDialog</name>
    <message>
        <source>Translation Servers</source>
        <translation>Serveurs de traduction</translation>
    </message>
    <message>
        <source>The servers in %1, asked in this order for the pairs this computer cannot translate. The translation service reads the file when it starts.</source>
        <translation>Les serveurs de %1, interrogés dans cet ordre pour les paires que cet ordinateur ne peut pas traduire. Le service de traduction lit le fichier à son démarrage.</translation>
    </message>
    <message>
        <source>Translation servers</source>
        <translation>Serveurs de traduction</translation>
    </message>
    <message>
        <source>&amp;Kind:</source>
        <translation>&amp;Type :</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Adresse :</translation>
    </message>
    <message>
        <source>API ke&amp;y:</source>
        <translation>&amp;Clé d’API :</translation>
    </message>
    <message>
        <source>A&amp;dd</source>
        <translation>A&amp;jouter</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Retirer</translation>
    </message>
    <message>
        <source>&amp;Check</source>
        <translation>&amp;Vérifier</translation>
    </message>
    <message>
        <source>%1 cannot be read; it is left as it is.</source>
        <translation>%1 ne peut pas être lu ; il reste tel quel.</translation>
    </message>
    <message>
        <source>%1 is not a settings file (line %2); it is left as it is.</source>
        <translation>%1 n’est pas un fichier de réglages (ligne %2) ; il reste tel quel.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an http:// or https:// address.</source>
        <translation>« %1 » n’est pas une adresse http:// ou https://.</translation>
    </message>
    <message>
        <source>Added %1; OK saves it.</source>
        <translation>%1 ajouté ; OK l’enregistre.</translation>
    </message>
    <message>
        <source>Asking %1 for its pairs...</source>
        <translation>Demande de ses paires à %1...</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2</source>
        <translation>%1 est inutilisable : %2</translation>
    </message>
    <message>
        <source>%1 lists no pairs.</source>
        <translation>%1 n’indique aucune paire.</translation>
    </message>
    <message>
        <source>%1 offers %2 pairs: %3</source>
        <translation>%1 propose %2 paires : %3</translation>
    </message>
    <message>
        <source>%1 was not read, so it is not written over.</source>
        <translation>%1 n’a pas été lu, il n’est donc pas écrasé.</translation>
    </message>
    <message>
        <source>The folder of %1 cannot be made.</source>
        <translation>Le dossier de %1 ne peut pas être créé.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 ne peut pas être écrit : %2</translation>
    </message>
</context>
</TS>
