<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>puckrush::Announcements</name>
    <message>
        <source>You scored. You %1, %2 %3.</source>
        <translation>Tor für dich. Du %1, %2 %3.</translation>
    </message>
    <message>
        <source>%1 scored. You %2, %1 %3.</source>
        <translation>Tor für %1. Du %2, %1 %3.</translation>
    </message>
    <message>
        <source>You won the match, %1 to %2.</source>
        <translation>Du hast das Match gewonnen, %1 zu %2.</translation>
    </message>
    <message>
        <source>You lost the match, %1 to %2.</source>
        <translation>Du hast das Match verloren, %1 zu %2.</translation>
    </message>
    <message>
        <source>Playing on.</source>
        <translation>Es geht weiter.</translation>
    </message>
</context>
<context>
    <name>puckrush::Form1</name>
    <message>
        <source>Puckrush: By Dorvanel</source>
        <translation>Puckrush: von Dorvanel</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Login as</source>
        <translation>Einloggen als</translation>
    </message>
    <message>
        <source>Sound Cues</source>
        <translation>Soundeffekte</translation>
    </message>
    <message>
        <source>Records…</source>
        <translation>Bilanz…</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Spiele</translation>
    </message>
    <message>
        <source>Select a No. of Games you would like to play</source>
        <translation>Wähle, wie viele Spiele du spielen willst</translation>
    </message>
    <message>
        <source>Number of Games Being Played</source>
        <translation>Anzahl der Spiele in diesem Match</translation>
    </message>
    <message>
        <source>CPU skill</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Opponents Skill</source>
        <translation>Stärke des Gegners</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Click here to login</source>
        <translation>Hier klicken zum Einloggen</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Starts the Game</source>
        <translation>Startet das Match</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Stop&apos;s the Game</source>
        <translation>Hält das Match an</translation>
    </message>
    <message>
        <source>Your name is displayed here</source>
        <translation>Hier steht dein Name</translation>
    </message>
    <message>
        <source>Your Opponent</source>
        <translation>Dein Gegner</translation>
    </message>
    <message>
        <source>Select Your opponent</source>
        <translation>Wähle deinen Gegner</translation>
    </message>
    <message>
        <source>Your Score</source>
        <translation>Deine Punkte</translation>
    </message>
    <message>
        <source>computers Score</source>
        <translation>Punkte des Computers</translation>
    </message>
    <message>
        <source>Game options</source>
        <translation>Spieloptionen</translation>
    </message>
    <message>
        <source>Background Colour</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Paddle Colour</source>
        <translation>Schlägerfarbe</translation>
    </message>
    <message>
        <source>Puck Colour</source>
        <translation>Puckfarbe</translation>
    </message>
    <message>
        <source>Cheats</source>
        <translation>Schummeln</translation>
    </message>
    <message>
        <source>Select a Colour for your Paddle</source>
        <translation>Wähle eine Farbe für deinen Schläger</translation>
    </message>
    <message>
        <source>Select a Colour for the Puck</source>
        <translation>Wähle eine Farbe für den Puck</translation>
    </message>
    <message>
        <source>Paddle Free</source>
        <translation>Schläger frei</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Grey</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Light Yellow</source>
        <translation>Hellgelb</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Open Replay…</source>
        <translation>Wiederholung öffnen…</translation>
    </message>
    <message>
        <source>Save Replay…</source>
        <translation>Wiederholung speichern…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Ends the replay</source>
        <translation>Beendet die Wiederholung</translation>
    </message>
    <message>
        <source>Puckrush replays (*.puckrush)</source>
        <translation>Puckrush-Wiederholungen (*.puckrush)</translation>
    </message>
    <message>
        <source>This replay was made by a version of Puckrush that plays differently, so it cannot be shown here.</source>
        <translation>Diese Wiederholung stammt aus einer Puckrush-Version, die anders spielt, und kann hier nicht gezeigt werden.</translation>
    </message>
    <message>
        <source>This replay does not come out as the match it recorded, so it is not shown.</source>
        <translation>Diese Wiederholung ergibt nicht das Match, das sie aufgezeichnet hat, und wird darum nicht gezeigt.</translation>
    </message>
    <message>
        <source>Open Replay</source>
        <translation>Wiederholung öffnen</translation>
    </message>
    <message>
        <source>Save Replay</source>
        <translation>Wiederholung speichern</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>Wiederholung</translation>
    </message>
    <message>
        <source>The replay could not be saved as %1: %2.</source>
        <translation>Die Wiederholung konnte nicht als %1 gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>%1 is not a replay Puckrush can show.</source>
        <translation>%1 ist keine Wiederholung, die Puckrush zeigen kann.</translation>
    </message>
</context>
<context>
    <name>puckrush::RecordsWindow</name>
    <message>
        <source>The records file was damaged. It is kept as %1, and a new one was started.</source>
        <translation>Die Bilanzdatei war beschädigt. Sie liegt jetzt unter %1, eine neue wurde angelegt.</translation>
    </message>
    <message>
        <source>The opponents, from the weakest skill preset up</source>
        <translation>Die Gegner, vom schwächsten an aufwärts</translation>
    </message>
    <message>
        <source>The opponent&apos;s skill preset</source>
        <translation>Die voreingestellte Stärke des Gegners</translation>
    </message>
    <message>
        <source>Played</source>
        <translation>Gespielt</translation>
    </message>
    <message>
        <source>Matches played without Paddle Free</source>
        <translation>Matches ohne „Schläger frei“</translation>
    </message>
    <message>
        <source>Won</source>
        <translation>Siege</translation>
    </message>
    <message>
        <source>Lost</source>
        <translation>Niederlagen</translation>
    </message>
    <message>
        <source>The best score of a finished match</source>
        <translation>Das beste Ergebnis eines beendeten Matches</translation>
    </message>
    <message>
        <source>Matches with Paddle Free on: played / won. They never count as beaten.</source>
        <translation>Matches mit „Schläger frei“: gespielt / gewonnen. Sie zählen nie als geschlagen.</translation>
    </message>
    <message>
        <source>Beaten at least once</source>
        <translation>Mindestens einmal geschlagen</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Abbrüche</translation>
    </message>
    <message>
        <source>Longest winning run</source>
        <translation>Längste Siegesserie</translation>
    </message>
    <message>
        <source>With Paddle Free</source>
        <translation>Mit „Schläger frei“</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Exportieren…</translation>
    </message>
    <message>
        <source>Forget…</source>
        <translation>Vergessen…</translation>
    </message>
    <message>
        <source>Export records</source>
        <translation>Bilanz exportieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>Forget</source>
        <translation>Vergessen</translation>
    </message>
    <message>
        <source>Delete every recorded match of %1? This cannot be undone.</source>
        <translation>Alle aufgezeichneten Matches von %1 löschen? Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
        <source>Records</source>
        <translation>Bilanz</translation>
    </message>
    <message>
        <source>Every nickname that has played</source>
        <translation>Jeder Spitzname, der schon gespielt hat</translation>
    </message>
    <message>
        <source>Write this nickname&apos;s matches to a CSV file</source>
        <translation>Die Matches dieses Spitznamens in eine CSV-Datei schreiben</translation>
    </message>
    <message>
        <source>Delete this nickname&apos;s matches</source>
        <translation>Die Matches dieses Spitznamens löschen</translation>
    </message>
    <message numerus="yes">
        <source>Goal difference, last %n matches</source>
        <translation>
            <numerusform>Tordifferenz, letztes Match</numerusform>
            <numerusform>Tordifferenz, letzte %n Matches</numerusform>
        </translation>
    </message>
    <message>
        <source>One bar a match, the oldest at the left</source>
        <translation>Ein Balken je Match, das älteste links</translation>
    </message>
    <message>
        <source>Recording is off for this run: the records file cannot be written.</source>
        <translation>Die Aufzeichnung ist für diese Sitzung aus: Die Bilanzdatei lässt sich nicht schreiben.</translation>
    </message>
    <message>
        <source>Beaten</source>
        <translation>Geschlagen</translation>
    </message>
    <message>
        <source>Paddle Free</source>
        <translation>Schläger frei</translation>
    </message>
    <message>
        <source>%1 records.csv</source>
        <comment>the file name Export suggests</comment>
        <translation>%1 Bilanz.csv</translation>
    </message>
    <message>
        <source>Writing %1&apos;s matches to %2…</source>
        <translation>Die Matches von %1 werden in %2 gespeichert…</translation>
    </message>
    <message numerus="yes">
        <source>%n match(es) written to %1.</source>
        <translation>
            <numerusform>%n Match nach %1 geschrieben.</numerusform>
            <numerusform>%n Matches nach %1 geschrieben.</numerusform>
        </translation>
    </message>
    <message>
        <source>Could not write %1: %2.</source>
        <comment>the file and why</comment>
        <translation>%1 konnte nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>Could not forget %1&apos;s matches.</source>
        <translation>Die Matches von %1 konnten nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Opponent</source>
        <comment>a ladder column</comment>
        <translation>Gegner</translation>
    </message>
    <message>
        <source>Skill</source>
        <comment>a ladder column</comment>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Played</source>
        <comment>a ladder column</comment>
        <translation>Gespielt</translation>
    </message>
    <message>
        <source>Won</source>
        <comment>a ladder column</comment>
        <translation>Siege</translation>
    </message>
    <message>
        <source>Lost</source>
        <comment>a ladder column</comment>
        <translation>Nied.</translation>
    </message>
    <message>
        <source>Best</source>
        <comment>a ladder column</comment>
        <translation>Rekord</translation>
    </message>
    <message>
        <source>Free</source>
        <comment>a ladder column</comment>
        <translation>Frei</translation>
    </message>
    <message>
        <source>C</source>
        <comment>the locale whose digit grouping the numbers take, as de_DE</comment>
        <translation>de_DE</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>No matches yet</source>
        <translation>Noch keine Matches</translation>
    </message>
    <message>
        <source>Close the Records window</source>
        <translation>Das Fenster „Bilanz“ schließen</translation>
    </message>
    <message>
        <source>Opponents</source>
        <translation>Gegner</translation>
    </message>
    <message>
        <source>Each opponent from the weakest skill preset up, with the matches against it</source>
        <translation>Jeder Gegner, vom schwächsten Können an, mit den Matches gegen ihn</translation>
    </message>
    <message>
        <source>d MMM HH:mm</source>
        <comment>when a kept match ended, this year: a QDateTime format (d day, MMM month, HH:mm time)</comment>
        <translation>d. MMM HH:mm</translation>
    </message>
    <message>
        <source>d MMM yyyy</source>
        <comment>when a kept match ended, another year: a QDateTime format (d day, MMM month, yyyy year)</comment>
        <translation>d. MMM yyyy</translation>
    </message>
    <message>
        <source>stopped</source>
        <comment>a match in the list of kept replays</comment>
        <translation>abgebrochen</translation>
    </message>
    <message>
        <source>Replays</source>
        <translation>Wiederholungen</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>Ansehen</translation>
    </message>
    <message>
        <source>The matches whose replays are kept, the newest first</source>
        <translation>Die Matches, deren Wiederholung aufbewahrt ist, das neueste zuerst</translation>
    </message>
    <message>
        <source>Watch the chosen match again</source>
        <translation>Das gewählte Match noch einmal ansehen</translation>
    </message>
    <message>
        <source>This match&apos;s replay is damaged and cannot be watched.</source>
        <translation>Die Wiederholung dieses Matches ist beschädigt und kann nicht angesehen werden.</translation>
    </message>
</context>
<context>
    <name>puckrush::ReplayBar</name>
    <message>
        <source>Replay</source>
        <translation>Wiederholung</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <source>One tick on</source>
        <translation>Einen Takt weiter</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>How fast the replay runs</source>
        <translation>Wie schnell die Wiederholung läuft</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Hold the replay</source>
        <translation>Die Wiederholung anhalten</translation>
    </message>
    <message>
        <source>Run the replay</source>
        <translation>Die Wiederholung abspielen</translation>
    </message>
</context>
<context>
    <name>puckrush::ResultWindow</name>
    <message>
        <source> You Won!!!</source>
        <translation> Du hast gewonnen!!!</translation>
    </message>
    <message>
        <source>Well Done</source>
        <translation>Bravo!</translation>
    </message>
    <message>
        <source>You Won the Match!!</source>
        <translation>Match gewonnen!!</translation>
    </message>
    <message>
        <source> You Lost!!!</source>
        <translation> Du hast verloren!!!</translation>
    </message>
    <message>
        <source>Bad Luck</source>
        <translation>Pech!</translation>
    </message>
    <message>
        <source>You Lost the Match!!</source>
        <translation>Match verloren!!</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Watch again</source>
        <translation>Nochmal ansehen</translation>
    </message>
    <message>
        <source>Watch the match again on the table</source>
        <translation>Das Match noch einmal auf dem Tisch ansehen</translation>
    </message>
</context>
<context>
    <name>puckrush::TableView</name>
    <message>
        <source>Paused</source>
        <translation>Pausiert</translation>
    </message>
    <message>
        <source>Press P or click the table to play on</source>
        <translation>P drücken oder auf den Tisch klicken, um weiterzuspielen</translation>
    </message>
    <message>
        <source>Move the Records window off the table to play on</source>
        <translation>Das Bilanz-Fenster vom Tisch schieben, um weiterzuspielen</translation>
    </message>
</context>
<context>
    <name>puckrush::Timeline</name>
    <message>
        <source>Timeline</source>
        <translation>Zeitleiste</translation>
    </message>
    <message>
        <source>Where the replay is: click or use the arrow keys to go elsewhere</source>
        <translation>Wo die Wiederholung steht: klicken oder die Pfeiltasten benutzen, um woandershin zu springen</translation>
    </message>
    <message>
        <source>you scored at %1</source>
        <translation>du hast bei %1 getroffen</translation>
    </message>
    <message>
        <source>the computer scored at %1</source>
        <translation>der Computer hat bei %1 getroffen</translation>
    </message>
    <message>
        <source>No goals</source>
        <translation>Keine Tore</translation>
    </message>
</context>
<context>
    <name>puckrush::frmAbout</name>
    <message>
        <source>Dorvanel&apos;s Puckrush Game</source>
        <translation>Dorvanels Puckrush-Spiel</translation>
    </message>
    <message>
        <source>E-Mail me:</source>
        <translation>Schreib mir:</translation>
    </message>
    <message>
        <source>Send me an E-mail</source>
        <translation>Schick mir eine E-Mail</translation>
    </message>
    <message>
        <source>My Website:</source>
        <translation>Website:</translation>
    </message>
    <message>
        <source>Click here to visit my site</source>
        <translation>Klick hier für meine Seite</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About Dorvanel</source>
        <translation>Über Dorvanel</translation>
    </message>
    <message>
        <source>Version 4.37a</source>
        <translation>Version 4.37a</translation>
    </message>
    <message>
        <source>Send an E-mail to Me</source>
        <translation>Schick mir eine E-Mail</translation>
    </message>
</context>
<context>
    <name>puckrush::frmLogin</name>
    <message>
        <source>Nick Name:</source>
        <translation>Spitzname:</translation>
    </message>
    <message>
        <source>*** Invalid User Name ***</source>
        <translation>*** Ungültiger Name ***</translation>
    </message>
    <message>
        <source>Choose a character</source>
        <translation>Wähle eine Figur</translation>
    </message>
    <message>
        <source>*** Choose a Character ***</source>
        <translation>*** Wähle eine Figur ***</translation>
    </message>
    <message>
        <source>Character</source>
        <translation>Figur</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Setzen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Login As</source>
        <translation>Einloggen als</translation>
    </message>
</context>
<context>
    <name>puckrush::pictures</name>
    <message>
        <source>Air table</source>
        <translation>Airhockey-Tisch</translation>
    </message>
    <message>
        <source>Flame</source>
        <translation>Flamme</translation>
    </message>
    <message>
        <source>Pointer</source>
        <translation>Mauszeiger</translation>
    </message>
    <message>
        <source>Puck with a lightning bolt</source>
        <translation>Puck mit Blitz</translation>
    </message>
    <message>
        <source>Pobbin with a red paddle</source>
        <translation>Pobbin mit rotem Schläger</translation>
    </message>
    <message>
        <source>Trophy</source>
        <translation>Pokal</translation>
    </message>
    <message>
        <source>Star and confetti</source>
        <translation>Stern und Konfetti</translation>
    </message>
    <message>
        <source>Rain cloud</source>
        <translation>Regenwolke</translation>
    </message>
    <message>
        <source>Broken paddle</source>
        <translation>Zerbrochener Schläger</translation>
    </message>
    <message>
        <source>Sad face</source>
        <translation>Trauriges Gesicht</translation>
    </message>
    <message>
        <source>Wilted flower</source>
        <translation>Verwelkte Blume</translation>
    </message>
</context>
<context>
    <name>puckrush::size</name>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>%1%</source>
        <comment>a size, as 150%</comment>
        <translation>%1&#xa0;%</translation>
    </message>
    <message>
        <source>Larger</source>
        <translation>Größer</translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation>Kleiner</translation>
    </message>
</context>
<context>
    <name>puckrush::toolkit::Form</name>
    <message>
        <source>Scroll sideways</source>
        <translation>Seitlich blättern</translation>
    </message>
    <message>
        <source>Scroll up and down</source>
        <translation>Senkrecht blättern</translation>
    </message>
</context>
</TS>
