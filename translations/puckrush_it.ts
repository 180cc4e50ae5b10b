<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name>puckrush::Announcements</name>
    <message>
        <source>You scored. You %1, %2 %3.</source>
        <translation>Hai segnato. Tu %1, %2 %3.</translation>
    </message>
    <message>
        <source>%1 scored. You %2, %1 %3.</source>
        <translation>%1 ha segnato. Tu %2, %1 %3.</translation>
    </message>
    <message>
        <source>You won the match, %1 to %2.</source>
        <translation>Hai vinto l&apos;incontro, %1 a %2.</translation>
    </message>
    <message>
        <source>You lost the match, %1 to %2.</source>
        <translation>Hai perso l&apos;incontro, %1 a %2.</translation>
    </message>
    <message>
        <source>Playing on.</source>
        <translation>Si riprende a giocare.</translation>
    </message>
</context>
<context>
    <name>puckrush::Form1</name>
    <message>
        <source>Puckrush: By Dorvanel</source>
        <translation>Puckrush: di Dorvanel</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opzioni</translation>
    </message>
    <message>
        <source>Login as</source>
        <translation>Entra come</translation>
    </message>
    <message>
        <source>Sound Cues</source>
        <translation>Effetti sonori</translation>
    </message>
    <message>
        <source>Records…</source>
        <translation>Statistiche…</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aiuto</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Partite</translation>
    </message>
    <message>
        <source>Select a No. of Games you would like to play</source>
        <translation>Scegli quante partite vuoi giocare</translation>
    </message>
    <message>
        <source>Number of Games Being Played</source>
        <translation>Numero di partite dell&apos;incontro</translation>
    </message>
    <message>
        <source>CPU skill</source>
        <translation>Abilità</translation>
    </message>
    <message>
        <source>Opponents Skill</source>
        <translation>Abilità dell&apos;avversario</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Entra</translation>
    </message>
    <message>
        <source>Click here to login</source>
        <translation>Clicca qui per entrare</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Gioca</translation>
    </message>
    <message>
        <source>Starts the Game</source>
        <translation>Avvia l&apos;incontro</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Ferma</translation>
    </message>
    <message>
        <source>Stop&apos;s the Game</source>
        <translation>Ferma l&apos;incontro</translation>
    </message>
    <message>
        <source>Your name is displayed here</source>
        <translation>Qui compare il tuo nome</translation>
    </message>
    <message>
        <source>Your Opponent</source>
        <translation>Il tuo avversario</translation>
    </message>
    <message>
        <source>Select Your opponent</source>
        <translation>Scegli il tuo avversario</translation>
    </message>
    <message>
        <source>Your Score</source>
        <translation>Il tuo punteggio</translation>
    </message>
    <message>
        <source>computers Score</source>
        <translation>Punteggio del computer</translation>
    </message>
    <message>
        <source>Game options</source>
        <translation>Opzioni di gioco</translation>
    </message>
    <message>
        <source>Background Colour</source>
        <translation>Colore sfondo</translation>
    </message>
    <message>
        <source>Paddle Colour</source>
        <translation>Colore mazza</translation>
    </message>
    <message>
        <source>Puck Colour</source>
        <translation>Colore disco</translation>
    </message>
    <message>
        <source>Cheats</source>
        <translation>Trucchi</translation>
    </message>
    <message>
        <source>Select a Colour for your Paddle</source>
        <translation>Scegli il colore della tua mazza</translation>
    </message>
    <message>
        <source>Select a Colour for the Puck</source>
        <translation>Scegli il colore del disco</translation>
    </message>
    <message>
        <source>Paddle Free</source>
        <translation>Mazza libera</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rosso</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Arancio</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Giallo</translation>
    </message>
    <message>
        <source>Grey</source>
        <translation>Grigio</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Nero</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blu</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Bianco</translation>
    </message>
    <message>
        <source>Light Yellow</source>
        <translation>Giallo chiaro</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Open Replay…</source>
        <translation>Apri replay…</translation>
    </message>
    <message>
        <source>Save Replay…</source>
        <translation>Salva replay…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Ends the replay</source>
        <translation>Chiude il replay</translation>
    </message>
    <message>
        <source>Puckrush replays (*.puckrush)</source>
        <translation>Replay di Puckrush (*.puckrush)</translation>
    </message>
    <message>
        <source>This replay was made by a version of Puckrush that plays differently, so it cannot be shown here.</source>
        <translation>Questo replay è stato creato da una versione di Puckrush che gioca in modo diverso, quindi non può essere mostrato qui.</translation>
    </message>
    <message>
        <source>This replay does not come out as the match it recorded, so it is not shown.</source>
        <translation>Questo replay non riproduce l&apos;incontro che ha registrato, quindi non viene mostrato.</translation>
    </message>
    <message>
        <source>Open Replay</source>
        <translation>Apri replay</translation>
    </message>
    <message>
        <source>Save Replay</source>
        <translation>Salva replay</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>The replay could not be saved as %1: %2.</source>
        <translation>Il replay non è stato salvato come %1: %2.</translation>
    </message>
    <message>
        <source>%1 is not a replay Puckrush can show.</source>
        <translation>%1 non è un replay che Puckrush può mostrare.</translation>
    </message>
</context>
<context>
    <name>puckrush::RecordsWindow</name>
    <message>
        <source>The records file was damaged. It is kept as %1, and a new one was started.</source>
        <translation>Il file delle statistiche era danneggiato. È conservato come %1 e ne è stato creato uno nuovo.</translation>
    </message>
    <message>
        <source>The opponents, from the weakest skill preset up</source>
        <translation>Gli avversari, dal più debole al più forte</translation>
    </message>
    <message>
        <source>The opponent&apos;s skill preset</source>
        <translation>L&apos;abilità predefinita dell&apos;avversario</translation>
    </message>
    <message>
        <source>Played</source>
        <translation>Giocati</translation>
    </message>
    <message>
        <source>Matches played without Paddle Free</source>
        <translation>Incontri giocati senza «Mazza libera»</translation>
    </message>
    <message>
        <source>Won</source>
        <translation>Vinti</translation>
    </message>
    <message>
        <source>Lost</source>
        <translation>Persi</translation>
    </message>
    <message>
        <source>The best score of a finished match</source>
        <translation>Il miglior punteggio di un incontro concluso</translation>
    </message>
    <message>
        <source>Matches with Paddle Free on: played / won. They never count as beaten.</source>
        <translation>Incontri con «Mazza libera»: giocati / vinti. Non contano mai come avversario battuto.</translation>
    </message>
    <message>
        <source>Beaten at least once</source>
        <translation>Battuto almeno una volta</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Interrotti</translation>
    </message>
    <message>
        <source>Longest winning run</source>
        <translation>Serie di vittorie più lunga</translation>
    </message>
    <message>
        <source>With Paddle Free</source>
        <translation>Con «Mazza libera»</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Esporta…</translation>
    </message>
    <message>
        <source>Forget…</source>
        <translation>Dimentica…</translation>
    </message>
    <message>
        <source>Export records</source>
        <translation>Esporta statistiche</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>File CSV (*.csv)</translation>
    </message>
    <message>
        <source>Forget</source>
        <translation>Dimentica</translation>
    </message>
    <message>
        <source>Delete every recorded match of %1? This cannot be undone.</source>
        <translation>Eliminare tutti gli incontri registrati di %1? L&apos;operazione non si può annullare.</translation>
    </message>
    <message>
        <source>Records</source>
        <translation>Statistiche</translation>
    </message>
    <message>
        <source>Every nickname that has played</source>
        <translation>Tutti i soprannomi che hanno giocato</translation>
    </message>
    <message>
        <source>Write this nickname&apos;s matches to a CSV file</source>
        <translation>Salva gli incontri di questo soprannome in un file CSV</translation>
    </message>
    <message>
        <source>Delete this nickname&apos;s matches</source>
        <translation>Elimina gli incontri di questo soprannome</translation>
    </message>
    <message numerus="yes">
        <source>Goal difference, last %n matches</source>
        <translation>
            <numerusform>Differenza reti, ultimo incontro</numerusform>
            <numerusform>Differenza reti, ultimi %n incontri</numerusform>
        </translation>
    </message>
    <message>
        <source>One bar a match, the oldest at the left</source>
        <translation>Una barra per incontro, il più vecchio a sinistra</translation>
    </message>
    <message>
        <source>Recording is off for this run: the records file cannot be written.</source>
        <translation>La registrazione è disattivata per questa sessione: impossibile scrivere il file delle statistiche.</translation>
    </message>
    <message>
        <source>Beaten</source>
        <translation>Battuto</translation>
    </message>
    <message>
        <source>Paddle Free</source>
        <translation>Mazza libera</translation>
    </message>
    <message>
        <source>%1 records.csv</source>
        <comment>the file name Export suggests</comment>
        <translation>%1 statistiche.csv</translation>
    </message>
    <message>
        <source>Writing %1&apos;s matches to %2…</source>
        <translation>Salvataggio degli incontri di %1 in %2…</translation>
    </message>
    <message numerus="yes">
        <source>%n match(es) written to %1.</source>
        <translation>
            <numerusform>%n incontro salvato in %1.</numerusform>
            <numerusform>%n incontri salvati in %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Could not write %1: %2.</source>
        <comment>the file and why</comment>
        <translation>Impossibile scrivere %1: %2.</translation>
    </message>
    <message>
        <source>Could not forget %1&apos;s matches.</source>
        <translation>Impossibile dimenticare gli incontri di %1.</translation>
    </message>
    <message>
        <source>Opponent</source>
        <comment>a ladder column</comment>
        <translation>Avversario</translation>
    </message>
    <message>
        <source>Skill</source>
        <comment>a ladder column</comment>
        <translation>Abilità</translation>
    </message>
    <message>
        <source>Played</source>
        <comment>a ladder column</comment>
        <translation>Giocati</translation>
    </message>
    <message>
        <source>Won</source>
        <comment>a ladder column</comment>
        <translation>Vinti</translation>
    </message>
    <message>
        <source>Lost</source>
        <comment>a ladder column</comment>
        <translation>Persi</translation>
    </message>
    <message>
        <source>Best</source>
        <comment>a ladder column</comment>
        <translation>Record</translation>
    </message>
    <message>
        <source>Free</source>
        <comment>a ladder column</comment>
        <translation>Libera</translation>
    </message>
    <message>
        <source>C</source>
        <comment>the locale whose digit grouping the numbers take, as de_DE</comment>
        <translation>it_IT</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>No matches yet</source>
        <translation>Ancora nessun incontro</translation>
    </message>
    <message>
        <source>Close the Records window</source>
        <translation>Chiudi la finestra Statistiche</translation>
    </message>
    <message>
        <source>Opponents</source>
        <translation>Avversari</translation>
    </message>
    <message>
        <source>Each opponent from the weakest skill preset up, with the matches against it</source>
        <translation>Ogni avversario, dal livello più debole in su, con gli incontri giocati contro di lui</translation>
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
        <translation>interrotto</translation>
    </message>
    <message>
        <source>Replays</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>Guarda</translation>
    </message>
    <message>
        <source>The matches whose replays are kept, the newest first</source>
        <translation>Gli incontri di cui è conservato il replay, dal più recente</translation>
    </message>
    <message>
        <source>Watch the chosen match again</source>
        <translation>Rivedi l&apos;incontro scelto</translation>
    </message>
    <message>
        <source>This match&apos;s replay is damaged and cannot be watched.</source>
        <translation>Il replay di questo incontro è danneggiato e non può essere visto.</translation>
    </message>
</context>
<context>
    <name>puckrush::ReplayBar</name>
    <message>
        <source>Replay</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Passo</translation>
    </message>
    <message>
        <source>One tick on</source>
        <translation>Avanza di un istante</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocità</translation>
    </message>
    <message>
        <source>How fast the replay runs</source>
        <translation>La velocità del replay</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Riproduci</translation>
    </message>
    <message>
        <source>Hold the replay</source>
        <translation>Ferma il replay</translation>
    </message>
    <message>
        <source>Run the replay</source>
        <translation>Riproduce il replay</translation>
    </message>
</context>
<context>
    <name>puckrush::ResultWindow</name>
    <message>
        <source> You Won!!!</source>
        <translation> Hai vinto!!!</translation>
    </message>
    <message>
        <source>Well Done</source>
        <translation>Ben fatto</translation>
    </message>
    <message>
        <source>You Won the Match!!</source>
        <translation>Incontro vinto!!</translation>
    </message>
    <message>
        <source> You Lost!!!</source>
        <translation> Hai perso!!!</translation>
    </message>
    <message>
        <source>Bad Luck</source>
        <translation>Peccato</translation>
    </message>
    <message>
        <source>You Lost the Match!!</source>
        <translation>Incontro perso!!</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Watch again</source>
        <translation>Riguarda</translation>
    </message>
    <message>
        <source>Watch the match again on the table</source>
        <translation>Riguarda l&apos;incontro sul tavolo</translation>
    </message>
</context>
<context>
    <name>puckrush::TableView</name>
    <message>
        <source>Paused</source>
        <translation>In pausa</translation>
    </message>
    <message>
        <source>Press P or click the table to play on</source>
        <translation>Premi P o fai clic sul tavolo per continuare</translation>
    </message>
    <message>
        <source>Move the Records window off the table to play on</source>
        <translation>Sposta la finestra Statistiche fuori dal tavolo per continuare</translation>
    </message>
</context>
<context>
    <name>puckrush::Timeline</name>
    <message>
        <source>Timeline</source>
        <translation>Cronologia</translation>
    </message>
    <message>
        <source>Where the replay is: click or use the arrow keys to go elsewhere</source>
        <translation>Dove si trova il replay: fai clic o usa le frecce per andare altrove</translation>
    </message>
    <message>
        <source>you scored at %1</source>
        <translation>hai segnato a %1</translation>
    </message>
    <message>
        <source>the computer scored at %1</source>
        <translation>il computer ha segnato a %1</translation>
    </message>
    <message>
        <source>No goals</source>
        <translation>Nessun gol</translation>
    </message>
</context>
<context>
    <name>puckrush::frmAbout</name>
    <message>
        <source>Dorvanel&apos;s Puckrush Game</source>
        <translation>Il gioco Puckrush di Dorvanel</translation>
    </message>
    <message>
        <source>E-Mail me:</source>
        <translation>Scrivimi:</translation>
    </message>
    <message>
        <source>Send me an E-mail</source>
        <translation>Mandami un&apos;e-mail</translation>
    </message>
    <message>
        <source>My Website:</source>
        <translation>Il mio sito:</translation>
    </message>
    <message>
        <source>Click here to visit my site</source>
        <translation>Clicca per il mio sito</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About Dorvanel</source>
        <translation>Informazioni su Dorvanel</translation>
    </message>
    <message>
        <source>Version 4.37a</source>
        <translation>Versione 4.37a</translation>
    </message>
    <message>
        <source>Send an E-mail to Me</source>
        <translation>Mandami un&apos;e-mail</translation>
    </message>
</context>
<context>
    <name>puckrush::frmLogin</name>
    <message>
        <source>Nick Name:</source>
        <translation>Soprannome:</translation>
    </message>
    <message>
        <source>*** Invalid User Name ***</source>
        <translation>*** Nome non valido ***</translation>
    </message>
    <message>
        <source>Choose a character</source>
        <translation>Scegli un personaggio</translation>
    </message>
    <message>
        <source>*** Choose a Character ***</source>
        <translation>*** Scegli un personaggio ***</translation>
    </message>
    <message>
        <source>Character</source>
        <translation>Personaggio</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Applica</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Login As</source>
        <translation>Entra come</translation>
    </message>
</context>
<context>
    <name>puckrush::pictures</name>
    <message>
        <source>Air table</source>
        <translation>Tavolo da air hockey</translation>
    </message>
    <message>
        <source>Flame</source>
        <translation>Fiamma</translation>
    </message>
    <message>
        <source>Pointer</source>
        <translation>Puntatore</translation>
    </message>
    <message>
        <source>Puck with a lightning bolt</source>
        <translation>Disco con un fulmine</translation>
    </message>
    <message>
        <source>Pobbin with a red paddle</source>
        <translation>Pobbin con una mazza rossa</translation>
    </message>
    <message>
        <source>Trophy</source>
        <translation>Trofeo</translation>
    </message>
    <message>
        <source>Star and confetti</source>
        <translation>Stella e coriandoli</translation>
    </message>
    <message>
        <source>Rain cloud</source>
        <translation>Nuvola di pioggia</translation>
    </message>
    <message>
        <source>Broken paddle</source>
        <translation>Mazza rotta</translation>
    </message>
    <message>
        <source>Sad face</source>
        <translation>Faccina triste</translation>
    </message>
    <message>
        <source>Wilted flower</source>
        <translation>Fiore appassito</translation>
    </message>
</context>
<context>
    <name>puckrush::size</name>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>%1%</source>
        <comment>a size, as 150%</comment>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Larger</source>
        <translation>Più grande</translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation>Più piccolo</translation>
    </message>
</context>
<context>
    <name>puckrush::toolkit::Form</name>
    <message>
        <source>Scroll sideways</source>
        <translation>Scorri in orizzontale</translation>
    </message>
    <message>
        <source>Scroll up and down</source>
        <translation>Scorri in verticale</translation>
    </message>
</context>
</TS>
