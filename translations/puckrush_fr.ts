<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>puckrush::Announcements</name>
    <message>
        <source>You scored. You %1, %2 %3.</source>
        <translation>Vous marquez. Vous %1, %2 %3.</translation>
    </message>
    <message>
        <source>%1 scored. You %2, %1 %3.</source>
        <translation>%1 marque. Vous %2, %1 %3.</translation>
    </message>
    <message>
        <source>You won the match, %1 to %2.</source>
        <translation>Vous avez gagné le match, %1 à %2.</translation>
    </message>
    <message>
        <source>You lost the match, %1 to %2.</source>
        <translation>Vous avez perdu le match, %1 à %2.</translation>
    </message>
    <message>
        <source>Playing on.</source>
        <translation>Reprise du jeu.</translation>
    </message>
</context>
<context>
    <name>puckrush::Form1</name>
    <message>
        <source>Puckrush: By Dorvanel</source>
        <translation>Puckrush&#xa0;: par Dorvanel</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Login as</source>
        <translation>Entrer en tant que</translation>
    </message>
    <message>
        <source>Sound Cues</source>
        <translation>Effets sonores</translation>
    </message>
    <message>
        <source>Records…</source>
        <translation>Palmarès…</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Jeux</translation>
    </message>
    <message>
        <source>Select a No. of Games you would like to play</source>
        <translation>Choisissez le nombre de jeux à jouer</translation>
    </message>
    <message>
        <source>Number of Games Being Played</source>
        <translation>Nombre de jeux du match</translation>
    </message>
    <message>
        <source>CPU skill</source>
        <translation>Niveau</translation>
    </message>
    <message>
        <source>Opponents Skill</source>
        <translation>Niveau de l&apos;adversaire</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Entrer</translation>
    </message>
    <message>
        <source>Click here to login</source>
        <translation>Cliquez ici pour entrer</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Jouer</translation>
    </message>
    <message>
        <source>Starts the Game</source>
        <translation>Lance le match</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Stop&apos;s the Game</source>
        <translation>Arrête le match</translation>
    </message>
    <message>
        <source>Your name is displayed here</source>
        <translation>Votre nom s&apos;affiche ici</translation>
    </message>
    <message>
        <source>Your Opponent</source>
        <translation>Votre adversaire</translation>
    </message>
    <message>
        <source>Select Your opponent</source>
        <translation>Choisissez votre adversaire</translation>
    </message>
    <message>
        <source>Your Score</source>
        <translation>Votre score</translation>
    </message>
    <message>
        <source>computers Score</source>
        <translation>Score de l&apos;ordinateur</translation>
    </message>
    <message>
        <source>Game options</source>
        <translation>Options du jeu</translation>
    </message>
    <message>
        <source>Background Colour</source>
        <translation>Couleur du fond</translation>
    </message>
    <message>
        <source>Paddle Colour</source>
        <translation>Couleur maillet</translation>
    </message>
    <message>
        <source>Puck Colour</source>
        <translation>Couleur palet</translation>
    </message>
    <message>
        <source>Cheats</source>
        <translation>Triches</translation>
    </message>
    <message>
        <source>Select a Colour for your Paddle</source>
        <translation>Choisissez la couleur de votre maillet</translation>
    </message>
    <message>
        <source>Select a Colour for the Puck</source>
        <translation>Choisissez la couleur du palet</translation>
    </message>
    <message>
        <source>Paddle Free</source>
        <translation>Maillet libre</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Grey</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanc</translation>
    </message>
    <message>
        <source>Light Yellow</source>
        <translation>Jaune pâle</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Open Replay…</source>
        <translation>Ouvrir une rediffusion…</translation>
    </message>
    <message>
        <source>Save Replay…</source>
        <translation>Enregistrer la rediffusion…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Ends the replay</source>
        <translation>Termine la rediffusion</translation>
    </message>
    <message>
        <source>Puckrush replays (*.puckrush)</source>
        <translation>Rediffusions Puckrush (*.puckrush)</translation>
    </message>
    <message>
        <source>This replay was made by a version of Puckrush that plays differently, so it cannot be shown here.</source>
        <translation>Cette rediffusion vient d&apos;une version de Puckrush qui joue autrement : elle ne peut pas être montrée ici.</translation>
    </message>
    <message>
        <source>This replay does not come out as the match it recorded, so it is not shown.</source>
        <translation>Cette rediffusion ne redonne pas le match qu&apos;elle a enregistré : elle n&apos;est donc pas montrée.</translation>
    </message>
    <message>
        <source>Open Replay</source>
        <translation>Ouvrir une rediffusion</translation>
    </message>
    <message>
        <source>Save Replay</source>
        <translation>Enregistrer la rediffusion</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>Rediffusion</translation>
    </message>
    <message>
        <source>The replay could not be saved as %1: %2.</source>
        <translation>La rediffusion n&apos;a pas pu être enregistrée sous %1 : %2.</translation>
    </message>
    <message>
        <source>%1 is not a replay Puckrush can show.</source>
        <translation>%1 n&apos;est pas une rediffusion que Puckrush peut montrer.</translation>
    </message>
</context>
<context>
    <name>puckrush::RecordsWindow</name>
    <message>
        <source>The records file was damaged. It is kept as %1, and a new one was started.</source>
        <translation>Le fichier du palmarès était endommagé. Il est conservé sous %1, et un nouveau a été créé.</translation>
    </message>
    <message>
        <source>The opponents, from the weakest skill preset up</source>
        <translation>Les adversaires, du plus faible au plus fort</translation>
    </message>
    <message>
        <source>The opponent&apos;s skill preset</source>
        <translation>Le niveau prédéfini de l&apos;adversaire</translation>
    </message>
    <message>
        <source>Played</source>
        <translation>Joués</translation>
    </message>
    <message>
        <source>Matches played without Paddle Free</source>
        <translation>Matchs joués sans «&#xa0;Maillet libre&#xa0;»</translation>
    </message>
    <message>
        <source>Won</source>
        <translation>Victoires</translation>
    </message>
    <message>
        <source>Lost</source>
        <translation>Défaites</translation>
    </message>
    <message>
        <source>The best score of a finished match</source>
        <translation>Le meilleur score d&apos;un match terminé</translation>
    </message>
    <message>
        <source>Matches with Paddle Free on: played / won. They never count as beaten.</source>
        <translation>Matchs avec «&#xa0;Maillet libre&#xa0;»&#xa0;: joués / gagnés. Ils ne comptent jamais comme adversaire battu.</translation>
    </message>
    <message>
        <source>Beaten at least once</source>
        <translation>Battu au moins une fois</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Interrompus</translation>
    </message>
    <message>
        <source>Longest winning run</source>
        <translation>Plus longue série de victoires</translation>
    </message>
    <message>
        <source>With Paddle Free</source>
        <translation>Avec «&#xa0;Maillet libre&#xa0;»</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Joueur</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Exporter…</translation>
    </message>
    <message>
        <source>Forget…</source>
        <translation>Oublier…</translation>
    </message>
    <message>
        <source>Export records</source>
        <translation>Exporter le palmarès</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <source>Forget</source>
        <translation>Oublier</translation>
    </message>
    <message>
        <source>Delete every recorded match of %1? This cannot be undone.</source>
        <translation>Supprimer tous les matchs enregistrés de %1&#xa0;? Cette action est irréversible.</translation>
    </message>
    <message>
        <source>Records</source>
        <translation>Palmarès</translation>
    </message>
    <message>
        <source>Every nickname that has played</source>
        <translation>Tous les pseudos qui ont joué</translation>
    </message>
    <message>
        <source>Write this nickname&apos;s matches to a CSV file</source>
        <translation>Enregistrer les matchs de ce pseudo dans un fichier CSV</translation>
    </message>
    <message>
        <source>Delete this nickname&apos;s matches</source>
        <translation>Supprimer les matchs de ce pseudo</translation>
    </message>
    <message numerus="yes">
        <source>Goal difference, last %n matches</source>
        <translation>
            <numerusform>Différence de buts, dernier match</numerusform>
            <numerusform>Différence de buts, %n derniers matchs</numerusform>
        </translation>
    </message>
    <message>
        <source>One bar a match, the oldest at the left</source>
        <translation>Une barre par match, le plus ancien à gauche</translation>
    </message>
    <message>
        <source>Recording is off for this run: the records file cannot be written.</source>
        <translation>L&apos;enregistrement est désactivé pour cette session&#xa0;: impossible d&apos;écrire le fichier du palmarès.</translation>
    </message>
    <message>
        <source>Beaten</source>
        <translation>Battu</translation>
    </message>
    <message>
        <source>Paddle Free</source>
        <translation>Maillet libre</translation>
    </message>
    <message>
        <source>%1 records.csv</source>
        <comment>the file name Export suggests</comment>
        <translation>%1 palmarès.csv</translation>
    </message>
    <message>
        <source>Writing %1&apos;s matches to %2…</source>
        <translation>Enregistrement des matchs de %1 dans %2…</translation>
    </message>
    <message numerus="yes">
        <source>%n match(es) written to %1.</source>
        <translation>
            <numerusform>%n match enregistré dans %1.</numerusform>
            <numerusform>%n matchs enregistrés dans %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Could not write %1: %2.</source>
        <comment>the file and why</comment>
        <translation>Impossible d&apos;écrire %1 : %2.</translation>
    </message>
    <message>
        <source>Could not forget %1&apos;s matches.</source>
        <translation>Impossible d&apos;oublier les matchs de %1.</translation>
    </message>
    <message>
        <source>Opponent</source>
        <comment>a ladder column</comment>
        <translation>Adversaire</translation>
    </message>
    <message>
        <source>Skill</source>
        <comment>a ladder column</comment>
        <translation>Niveau</translation>
    </message>
    <message>
        <source>Played</source>
        <comment>a ladder column</comment>
        <translation>Joués</translation>
    </message>
    <message>
        <source>Won</source>
        <comment>a ladder column</comment>
        <translation>Vict.</translation>
    </message>
    <message>
        <source>Lost</source>
        <comment>a ladder column</comment>
        <translation>Déf.</translation>
    </message>
    <message>
        <source>Best</source>
        <comment>a ladder column</comment>
        <translation>Record</translation>
    </message>
    <message>
        <source>Free</source>
        <comment>a ladder column</comment>
        <translation>Libre</translation>
    </message>
    <message>
        <source>C</source>
        <comment>the locale whose digit grouping the numbers take, as de_DE</comment>
        <translation>fr_FR</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>No matches yet</source>
        <translation>Aucun match pour l’instant</translation>
    </message>
    <message>
        <source>Close the Records window</source>
        <translation>Fermer la fenêtre Palmarès</translation>
    </message>
    <message>
        <source>Opponents</source>
        <translation>Adversaires</translation>
    </message>
    <message>
        <source>Each opponent from the weakest skill preset up, with the matches against it</source>
        <translation>Chaque adversaire, du niveau le plus faible au plus fort, avec les matchs joués contre lui</translation>
    </message>
    <message>
        <source>d MMM HH:mm</source>
        <comment>when a kept match ended, this year: a QDateTime format (d day, MMM month, HH:mm time)</comment>
        <translation>d MMM HH:mm</translation>
    </message>
    <message>
        <source>d MMM yyyy</source>
        <comment>when a kept match ended, another year: a QDateTime format (d day, MMM month, yyyy year)</comment>
        <translation>d MMM yyyy</translation>
    </message>
    <message>
        <source>stopped</source>
        <comment>a match in the list of kept replays</comment>
        <translation>interrompu</translation>
    </message>
    <message>
        <source>Replays</source>
        <translation>Rediffusions</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>Regarder</translation>
    </message>
    <message>
        <source>The matches whose replays are kept, the newest first</source>
        <translation>Les matchs dont la rediffusion est conservée, le plus récent d&apos;abord</translation>
    </message>
    <message>
        <source>Watch the chosen match again</source>
        <translation>Revoir le match choisi</translation>
    </message>
    <message>
        <source>This match&apos;s replay is damaged and cannot be watched.</source>
        <translation>La rediffusion de ce match est endommagée et ne peut pas être regardée.</translation>
    </message>
</context>
<context>
    <name>puckrush::ReplayBar</name>
    <message>
        <source>Replay</source>
        <translation>Rediffusion</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Pas</translation>
    </message>
    <message>
        <source>One tick on</source>
        <translation>Avance d&apos;un instant</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Vitesse</translation>
    </message>
    <message>
        <source>How fast the replay runs</source>
        <translation>La vitesse de la rediffusion</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Hold the replay</source>
        <translation>Met la rediffusion en pause</translation>
    </message>
    <message>
        <source>Run the replay</source>
        <translation>Lance la rediffusion</translation>
    </message>
</context>
<context>
    <name>puckrush::ResultWindow</name>
    <message>
        <source> You Won!!!</source>
        <translation> Vous avez gagné&#xa0;!!!</translation>
    </message>
    <message>
        <source>Well Done</source>
        <translation>Bien joué</translation>
    </message>
    <message>
        <source>You Won the Match!!</source>
        <translation>Match gagné&#xa0;!!</translation>
    </message>
    <message>
        <source> You Lost!!!</source>
        <translation> Vous avez perdu&#xa0;!!!</translation>
    </message>
    <message>
        <source>Bad Luck</source>
        <translation>Dommage</translation>
    </message>
    <message>
        <source>You Lost the Match!!</source>
        <translation>Match perdu&#xa0;!!</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Watch again</source>
        <translation>Revoir</translation>
    </message>
    <message>
        <source>Watch the match again on the table</source>
        <translation>Revoir le match sur la table</translation>
    </message>
</context>
<context>
    <name>puckrush::TableView</name>
    <message>
        <source>Paused</source>
        <translation>En pause</translation>
    </message>
    <message>
        <source>Press P or click the table to play on</source>
        <translation>Appuyez sur P ou cliquez sur la table pour reprendre</translation>
    </message>
    <message>
        <source>Move the Records window off the table to play on</source>
        <translation>Déplacez la fenêtre Palmarès hors de la table pour reprendre</translation>
    </message>
</context>
<context>
    <name>puckrush::Timeline</name>
    <message>
        <source>Timeline</source>
        <translation>Chronologie</translation>
    </message>
    <message>
        <source>Where the replay is: click or use the arrow keys to go elsewhere</source>
        <translation>Où en est la rediffusion : cliquez ou utilisez les flèches pour aller ailleurs</translation>
    </message>
    <message>
        <source>you scored at %1</source>
        <translation>vous avez marqué à %1</translation>
    </message>
    <message>
        <source>the computer scored at %1</source>
        <translation>l&apos;ordinateur a marqué à %1</translation>
    </message>
    <message>
        <source>No goals</source>
        <translation>Aucun but</translation>
    </message>
</context>
<context>
    <name>puckrush::frmAbout</name>
    <message>
        <source>Dorvanel&apos;s Puckrush Game</source>
        <translation>Le jeu Puckrush de Dorvanel</translation>
    </message>
    <message>
        <source>E-Mail me:</source>
        <translation>Écrivez-moi&#xa0;:</translation>
    </message>
    <message>
        <source>Send me an E-mail</source>
        <translation>Envoyez-moi un e-mail</translation>
    </message>
    <message>
        <source>My Website:</source>
        <translation>Mon site web&#xa0;:</translation>
    </message>
    <message>
        <source>Click here to visit my site</source>
        <translation>Visitez mon site</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About Dorvanel</source>
        <translation>À propos de Dorvanel</translation>
    </message>
    <message>
        <source>Version 4.37a</source>
        <translation>Version 4.37a</translation>
    </message>
    <message>
        <source>Send an E-mail to Me</source>
        <translation>Envoyez-moi un e-mail</translation>
    </message>
</context>
<context>
    <name>puckrush::frmLogin</name>
    <message>
        <source>Nick Name:</source>
        <translation>Pseudo&#xa0;:</translation>
    </message>
    <message>
        <source>*** Invalid User Name ***</source>
        <translation>*** Nom invalide ***</translation>
    </message>
    <message>
        <source>Choose a character</source>
        <translation>Choisir un personnage</translation>
    </message>
    <message>
        <source>*** Choose a Character ***</source>
        <translation>*** Choisissez un personnage ***</translation>
    </message>
    <message>
        <source>Character</source>
        <translation>Personnage</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Login As</source>
        <translation>Entrer en tant que</translation>
    </message>
</context>
<context>
    <name>puckrush::pictures</name>
    <message>
        <source>Air table</source>
        <translation>Table d’air hockey</translation>
    </message>
    <message>
        <source>Flame</source>
        <translation>Flamme</translation>
    </message>
    <message>
        <source>Pointer</source>
        <translation>Pointeur</translation>
    </message>
    <message>
        <source>Puck with a lightning bolt</source>
        <translation>Palet avec un éclair</translation>
    </message>
    <message>
        <source>Pobbin with a red paddle</source>
        <translation>Pobbin avec un maillet rouge</translation>
    </message>
    <message>
        <source>Trophy</source>
        <translation>Trophée</translation>
    </message>
    <message>
        <source>Star and confetti</source>
        <translation>Étoile et confettis</translation>
    </message>
    <message>
        <source>Rain cloud</source>
        <translation>Nuage de pluie</translation>
    </message>
    <message>
        <source>Broken paddle</source>
        <translation>Maillet cassé</translation>
    </message>
    <message>
        <source>Sad face</source>
        <translation>Visage triste</translation>
    </message>
    <message>
        <source>Wilted flower</source>
        <translation>Fleur fanée</translation>
    </message>
</context>
<context>
    <name>puckrush::size</name>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>%1%</source>
        <comment>a size, as 150%</comment>
        <translation>%1&#xa0;%</translation>
    </message>
    <message>
        <source>Larger</source>
        <translation>Plus grand</translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation>Plus petit</translation>
    </message>
</context>
<context>
    <name>puckrush::toolkit::Form</name>
    <message>
        <source>Scroll sideways</source>
        <translation>Défiler horizontalement</translation>
    </message>
    <message>
        <source>Scroll up and down</source>
        <translation>Défiler verticalement</translation>
    </message>
</context>
</TS>
