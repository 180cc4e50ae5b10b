<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>puckrush::Announcements</name>
    <message>
        <source>You scored. You %1, %2 %3.</source>
        <translation>Has marcado. Tú %1, %2 %3.</translation>
    </message>
    <message>
        <source>%1 scored. You %2, %1 %3.</source>
        <translation>%1 ha marcado. Tú %2, %1 %3.</translation>
    </message>
    <message>
        <source>You won the match, %1 to %2.</source>
        <translation>Has ganado el partido, %1 a %2.</translation>
    </message>
    <message>
        <source>You lost the match, %1 to %2.</source>
        <translation>Has perdido el partido, %1 a %2.</translation>
    </message>
    <message>
        <source>Playing on.</source>
        <translation>Seguimos jugando.</translation>
    </message>
</context>
<context>
    <name>puckrush::Form1</name>
    <message>
        <source>Puckrush: By Dorvanel</source>
        <translation>Puckrush: por Dorvanel</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Login as</source>
        <translation>Entrar como</translation>
    </message>
    <message>
        <source>Sound Cues</source>
        <translation>Efectos de sonido</translation>
    </message>
    <message>
        <source>Records…</source>
        <translation>Historial…</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Juegos</translation>
    </message>
    <message>
        <source>Select a No. of Games you would like to play</source>
        <translation>Elige cuántos juegos quieres jugar</translation>
    </message>
    <message>
        <source>Number of Games Being Played</source>
        <translation>Número de juegos del partido</translation>
    </message>
    <message>
        <source>CPU skill</source>
        <translation>Nivel CPU</translation>
    </message>
    <message>
        <source>Opponents Skill</source>
        <translation>Nivel del rival</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Entrar</translation>
    </message>
    <message>
        <source>Click here to login</source>
        <translation>Haz clic aquí para entrar</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Jugar</translation>
    </message>
    <message>
        <source>Starts the Game</source>
        <translation>Empieza el partido</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Stop&apos;s the Game</source>
        <translation>Detiene el partido</translation>
    </message>
    <message>
        <source>Your name is displayed here</source>
        <translation>Aquí aparece tu nombre</translation>
    </message>
    <message>
        <source>Your Opponent</source>
        <translation>Tu rival</translation>
    </message>
    <message>
        <source>Select Your opponent</source>
        <translation>Elige a tu rival</translation>
    </message>
    <message>
        <source>Your Score</source>
        <translation>Tus puntos</translation>
    </message>
    <message>
        <source>computers Score</source>
        <translation>Puntos del ordenador</translation>
    </message>
    <message>
        <source>Game options</source>
        <translation>Opciones de juego</translation>
    </message>
    <message>
        <source>Background Colour</source>
        <translation>Color de fondo</translation>
    </message>
    <message>
        <source>Paddle Colour</source>
        <translation>Color del mazo</translation>
    </message>
    <message>
        <source>Puck Colour</source>
        <translation>Color del disco</translation>
    </message>
    <message>
        <source>Cheats</source>
        <translation>Trucos</translation>
    </message>
    <message>
        <source>Select a Colour for your Paddle</source>
        <translation>Elige el color de tu mazo</translation>
    </message>
    <message>
        <source>Select a Colour for the Puck</source>
        <translation>Elige el color del disco</translation>
    </message>
    <message>
        <source>Paddle Free</source>
        <translation>Mazo libre</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Naranja</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Amarillo</translation>
    </message>
    <message>
        <source>Grey</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Negro</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanco</translation>
    </message>
    <message>
        <source>Light Yellow</source>
        <translation>Crema</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Open Replay…</source>
        <translation>Abrir repetición…</translation>
    </message>
    <message>
        <source>Save Replay…</source>
        <translation>Guardar repetición…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Ends the replay</source>
        <translation>Termina la repetición</translation>
    </message>
    <message>
        <source>Puckrush replays (*.puckrush)</source>
        <translation>Repeticiones de Puckrush (*.puckrush)</translation>
    </message>
    <message>
        <source>This replay was made by a version of Puckrush that plays differently, so it cannot be shown here.</source>
        <translation>Esta repetición se hizo con una versión de Puckrush que juega de otra manera, así que no se puede mostrar aquí.</translation>
    </message>
    <message>
        <source>This replay does not come out as the match it recorded, so it is not shown.</source>
        <translation>Esta repetición no reproduce el partido que grabó, así que no se muestra.</translation>
    </message>
    <message>
        <source>Open Replay</source>
        <translation>Abrir repetición</translation>
    </message>
    <message>
        <source>Save Replay</source>
        <translation>Guardar repetición</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>Repetición</translation>
    </message>
    <message>
        <source>The replay could not be saved as %1: %2.</source>
        <translation>No se pudo guardar la repetición como %1: %2.</translation>
    </message>
    <message>
        <source>%1 is not a replay Puckrush can show.</source>
        <translation>%1 no es una repetición que Puckrush pueda mostrar.</translation>
    </message>
</context>
<context>
    <name>puckrush::RecordsWindow</name>
    <message>
        <source>The records file was damaged. It is kept as %1, and a new one was started.</source>
        <translation>El archivo del historial estaba dañado. Se conserva como %1 y se ha empezado uno nuevo.</translation>
    </message>
    <message>
        <source>The opponents, from the weakest skill preset up</source>
        <translation>Los rivales, del más flojo al más fuerte</translation>
    </message>
    <message>
        <source>The opponent&apos;s skill preset</source>
        <translation>El nivel predefinido del rival</translation>
    </message>
    <message>
        <source>Played</source>
        <translation>Jugados</translation>
    </message>
    <message>
        <source>Matches played without Paddle Free</source>
        <translation>Partidos jugados sin «Mazo libre»</translation>
    </message>
    <message>
        <source>Won</source>
        <translation>Ganados</translation>
    </message>
    <message>
        <source>Lost</source>
        <translation>Perdidos</translation>
    </message>
    <message>
        <source>The best score of a finished match</source>
        <translation>El mejor resultado de un partido terminado</translation>
    </message>
    <message>
        <source>Matches with Paddle Free on: played / won. They never count as beaten.</source>
        <translation>Partidos con «Mazo libre»: jugados / ganados. Nunca cuentan como rival vencido.</translation>
    </message>
    <message>
        <source>Beaten at least once</source>
        <translation>Vencido al menos una vez</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Detenidos</translation>
    </message>
    <message>
        <source>Longest winning run</source>
        <translation>Racha de victorias más larga</translation>
    </message>
    <message>
        <source>With Paddle Free</source>
        <translation>Con «Mazo libre»</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Apodo</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Exportar…</translation>
    </message>
    <message>
        <source>Forget…</source>
        <translation>Olvidar…</translation>
    </message>
    <message>
        <source>Export records</source>
        <translation>Exportar historial</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Archivos CSV (*.csv)</translation>
    </message>
    <message>
        <source>Forget</source>
        <translation>Olvidar</translation>
    </message>
    <message>
        <source>Delete every recorded match of %1? This cannot be undone.</source>
        <translation>¿Borrar todos los partidos registrados de %1? No se puede deshacer.</translation>
    </message>
    <message>
        <source>Records</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Every nickname that has played</source>
        <translation>Todos los apodos que han jugado</translation>
    </message>
    <message>
        <source>Write this nickname&apos;s matches to a CSV file</source>
        <translation>Guardar los partidos de este apodo en un archivo CSV</translation>
    </message>
    <message>
        <source>Delete this nickname&apos;s matches</source>
        <translation>Borrar los partidos de este apodo</translation>
    </message>
    <message numerus="yes">
        <source>Goal difference, last %n matches</source>
        <translation>
            <numerusform>Diferencia de goles, último partido</numerusform>
            <numerusform>Diferencia de goles, últimos %n partidos</numerusform>
        </translation>
    </message>
    <message>
        <source>One bar a match, the oldest at the left</source>
        <translation>Una barra por partido, el más antiguo a la izquierda</translation>
    </message>
    <message>
        <source>Recording is off for this run: the records file cannot be written.</source>
        <translation>El registro está desactivado en esta sesión: no se puede escribir el archivo del historial.</translation>
    </message>
    <message>
        <source>Beaten</source>
        <translation>Vencido</translation>
    </message>
    <message>
        <source>Paddle Free</source>
        <translation>Mazo libre</translation>
    </message>
    <message>
        <source>%1 records.csv</source>
        <comment>the file name Export suggests</comment>
        <translation>%1 historial.csv</translation>
    </message>
    <message>
        <source>Writing %1&apos;s matches to %2…</source>
        <translation>Guardando los partidos de %1 en %2…</translation>
    </message>
    <message numerus="yes">
        <source>%n match(es) written to %1.</source>
        <translation>
            <numerusform>%n partido guardado en %1.</numerusform>
            <numerusform>%n partidos guardados en %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Could not write %1: %2.</source>
        <comment>the file and why</comment>
        <translation>No se pudo escribir %1: %2.</translation>
    </message>
    <message>
        <source>Could not forget %1&apos;s matches.</source>
        <translation>No se pudieron olvidar los partidos de %1.</translation>
    </message>
    <message>
        <source>Opponent</source>
        <comment>a ladder column</comment>
        <translation>Rival</translation>
    </message>
    <message>
        <source>Skill</source>
        <comment>a ladder column</comment>
        <translation>Nivel</translation>
    </message>
    <message>
        <source>Played</source>
        <comment>a ladder column</comment>
        <translation>Jugados</translation>
    </message>
    <message>
        <source>Won</source>
        <comment>a ladder column</comment>
        <translation>Gan.</translation>
    </message>
    <message>
        <source>Lost</source>
        <comment>a ladder column</comment>
        <translation>Perd.</translation>
    </message>
    <message>
        <source>Best</source>
        <comment>a ladder column</comment>
        <translation>Récord</translation>
    </message>
    <message>
        <source>Free</source>
        <comment>a ladder column</comment>
        <translation>Libre</translation>
    </message>
    <message>
        <source>C</source>
        <comment>the locale whose digit grouping the numbers take, as de_DE</comment>
        <translation>es_ES</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>No matches yet</source>
        <translation>Aún no hay partidos</translation>
    </message>
    <message>
        <source>Close the Records window</source>
        <translation>Cerrar la ventana Historial</translation>
    </message>
    <message>
        <source>Opponents</source>
        <translation>Rivales</translation>
    </message>
    <message>
        <source>Each opponent from the weakest skill preset up, with the matches against it</source>
        <translation>Cada rival, del nivel más débil al más fuerte, con los partidos jugados contra él</translation>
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
        <translation>detenido</translation>
    </message>
    <message>
        <source>Replays</source>
        <translation>Repeticiones</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>Ver</translation>
    </message>
    <message>
        <source>The matches whose replays are kept, the newest first</source>
        <translation>Los partidos cuya repetición se guarda, el más reciente primero</translation>
    </message>
    <message>
        <source>Watch the chosen match again</source>
        <translation>Ver de nuevo el partido elegido</translation>
    </message>
    <message>
        <source>This match&apos;s replay is damaged and cannot be watched.</source>
        <translation>La repetición de este partido está dañada y no se puede ver.</translation>
    </message>
</context>
<context>
    <name>puckrush::ReplayBar</name>
    <message>
        <source>Replay</source>
        <translation>Repetición</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Paso</translation>
    </message>
    <message>
        <source>One tick on</source>
        <translation>Avanza un instante</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>How fast the replay runs</source>
        <translation>La velocidad de la repetición</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Hold the replay</source>
        <translation>Detiene la repetición</translation>
    </message>
    <message>
        <source>Run the replay</source>
        <translation>Reproduce la repetición</translation>
    </message>
</context>
<context>
    <name>puckrush::ResultWindow</name>
    <message>
        <source> You Won!!!</source>
        <translation> ¡¡¡Has ganado!!!</translation>
    </message>
    <message>
        <source>Well Done</source>
        <translation>¡Bravo!</translation>
    </message>
    <message>
        <source>You Won the Match!!</source>
        <translation>¡¡Partido ganado!!</translation>
    </message>
    <message>
        <source> You Lost!!!</source>
        <translation> ¡¡¡Has perdido!!!</translation>
    </message>
    <message>
        <source>Bad Luck</source>
        <translation>¡Lástima!</translation>
    </message>
    <message>
        <source>You Lost the Match!!</source>
        <translation>¡¡Partido perdido!!</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Watch again</source>
        <translation>Ver otra vez</translation>
    </message>
    <message>
        <source>Watch the match again on the table</source>
        <translation>Ver el partido otra vez en la mesa</translation>
    </message>
</context>
<context>
    <name>puckrush::TableView</name>
    <message>
        <source>Paused</source>
        <translation>En pausa</translation>
    </message>
    <message>
        <source>Press P or click the table to play on</source>
        <translation>Pulsa P o haz clic en la mesa para seguir jugando</translation>
    </message>
    <message>
        <source>Move the Records window off the table to play on</source>
        <translation>Aparta la ventana Historial de la mesa para seguir jugando</translation>
    </message>
</context>
<context>
    <name>puckrush::Timeline</name>
    <message>
        <source>Timeline</source>
        <translation>Línea de tiempo</translation>
    </message>
    <message>
        <source>Where the replay is: click or use the arrow keys to go elsewhere</source>
        <translation>Dónde va la repetición: haz clic o usa las flechas para ir a otro punto</translation>
    </message>
    <message>
        <source>you scored at %1</source>
        <translation>marcaste en %1</translation>
    </message>
    <message>
        <source>the computer scored at %1</source>
        <translation>el ordenador marcó en %1</translation>
    </message>
    <message>
        <source>No goals</source>
        <translation>Sin goles</translation>
    </message>
</context>
<context>
    <name>puckrush::frmAbout</name>
    <message>
        <source>Dorvanel&apos;s Puckrush Game</source>
        <translation>El juego Puckrush de Dorvanel</translation>
    </message>
    <message>
        <source>E-Mail me:</source>
        <translation>Escríbeme:</translation>
    </message>
    <message>
        <source>Send me an E-mail</source>
        <translation>Envíame un correo</translation>
    </message>
    <message>
        <source>My Website:</source>
        <translation>Mi sitio web:</translation>
    </message>
    <message>
        <source>Click here to visit my site</source>
        <translation>Haz clic para ver mi web</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>About Dorvanel</source>
        <translation>Acerca de Dorvanel</translation>
    </message>
    <message>
        <source>Version 4.37a</source>
        <translation>Versión 4.37a</translation>
    </message>
    <message>
        <source>Send an E-mail to Me</source>
        <translation>Envíame un correo</translation>
    </message>
</context>
<context>
    <name>puckrush::frmLogin</name>
    <message>
        <source>Nick Name:</source>
        <translation>Apodo:</translation>
    </message>
    <message>
        <source>*** Invalid User Name ***</source>
        <translation>*** Nombre no válido ***</translation>
    </message>
    <message>
        <source>Choose a character</source>
        <translation>Elige un personaje</translation>
    </message>
    <message>
        <source>*** Choose a Character ***</source>
        <translation>*** Elige un personaje ***</translation>
    </message>
    <message>
        <source>Character</source>
        <translation>Personaje</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Login As</source>
        <translation>Entrar como</translation>
    </message>
</context>
<context>
    <name>puckrush::pictures</name>
    <message>
        <source>Air table</source>
        <translation>Mesa de hockey de aire</translation>
    </message>
    <message>
        <source>Flame</source>
        <translation>Llama</translation>
    </message>
    <message>
        <source>Pointer</source>
        <translation>Puntero</translation>
    </message>
    <message>
        <source>Puck with a lightning bolt</source>
        <translation>Disco con un rayo</translation>
    </message>
    <message>
        <source>Pobbin with a red paddle</source>
        <translation>Pobbin con un mazo rojo</translation>
    </message>
    <message>
        <source>Trophy</source>
        <translation>Trofeo</translation>
    </message>
    <message>
        <source>Star and confetti</source>
        <translation>Estrella y confeti</translation>
    </message>
    <message>
        <source>Rain cloud</source>
        <translation>Nube de lluvia</translation>
    </message>
    <message>
        <source>Broken paddle</source>
        <translation>Mazo roto</translation>
    </message>
    <message>
        <source>Sad face</source>
        <translation>Cara triste</translation>
    </message>
    <message>
        <source>Wilted flower</source>
        <translation>Flor marchita</translation>
    </message>
</context>
<context>
    <name>puckrush::size</name>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>%1%</source>
        <comment>a size, as 150%</comment>
        <translation>%1&#xa0;%</translation>
    </message>
    <message>
        <source>Larger</source>
        <translation>Más grande</translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation>Más pequeño</translation>
    </message>
</context>
<context>
    <name>puckrush::toolkit::Form</name>
    <message>
        <source>Scroll sideways</source>
        <translation>Desplazar en horizontal</translation>
    </message>
    <message>
        <source>Scroll up and down</source>
        <translation>Desplazar en vertical</translation>
    </message>
</context>
</TS>
