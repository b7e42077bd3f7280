<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>answer_key_use</name>
    <message>
        <source>This test has no code and no group on its sheets, so it takes no answer key.</source>
        <translation>Este test no tiene código ni grupo en sus hojas, así que no admite claves de respuestas.</translation>
    </message>
    <message>
        <source>Its sheets are read when they are corrected, but never marked.</source>
        <translation>Sus hojas se leen cuando se corrigen, pero nunca se califican.</translation>
    </message>
    <message>
        <source>The test is saved without code and group.</source>
        <translation>El test se ha guardado sin código ni grupo.</translation>
    </message>
    <message>
        <source>To have the sheets marked, edit the test, tick &quot;PERMUTATION ID -&gt;&quot;, print its sheets again and set an answer key for every code and group with &quot;Set perms&quot;.</source>
        <translation>Para que las hojas se califiquen, edite el test, marque &quot;PERMUTACIÓN ID -&gt;&quot;, vuelva a imprimir sus hojas y defina una clave de respuestas para cada código y grupo con &quot;Permutaciones&quot;.</translation>
    </message>
    <message>
        <source>The sheets were read, but not marked.</source>
        <translation>Las hojas se han leído, pero no se han calificado.</translation>
    </message>
</context>
<context>
    <name>ClientConnection</name>
    <message>
        <source>The connection was refused by the peer. Make sure the Chat server is running, and check that the host name and port settings are correct.</source>
        <translation>El servidor rechazó la conexión. Asegúrese de que el servidor está en marcha y compruebe que el nombre del servidor y el puerto son correctos.</translation>
    </message>
    <message>
        <source>Remote Host closed Error. Please check the internet connection.</source>
        <translation>Error: el servidor remoto cerró la conexión. Por favor, compruebe la conexión a internet.</translation>
    </message>
    <message>
        <source>The host was not found. Please check the host name and port settings.</source>
        <translation>No se encontró el servidor. Por favor, compruebe el nombre del servidor y el puerto.</translation>
    </message>
    <message>
        <source>The following error occurred: %1.</source>
        <translation>Se produjo el siguiente error: %1.</translation>
    </message>
    <message>
        <source>Chat Client</source>
        <translation>Cliente de chat</translation>
    </message>
</context>
<context>
    <name>combine_results</name>
    <message>
        <source>Could not open the input file. Please, select a correct one!!
 Error in file: </source>
        <translation>No se pudo abrir el archivo de entrada. Por favor, ¡seleccione uno correcto!!
 Error en el archivo: </translation>
    </message>
    <message>
        <source>Could not  find the file type. Please, select a correct one!!
 Error in file: </source>
        <translation>No se pudo encontrar el tipo de archivo. Por favor, ¡seleccione uno correcto!!
 Error en el archivo: </translation>
    </message>
    <message>
        <source>File code doesn&apos;t match the test code. Please, select a correct result file!!
 Error in file: </source>
        <translation>El código del archivo no coincide con el código del test. Por favor, ¡seleccione un archivo de resultados correcto!!
 Error en el archivo: </translation>
    </message>
    <message>
        <source>The number of questions of the selected file doesn&apos;t match the selected test number of questions. Please, select a correct result file!!
 Error in file: </source>
        <translation>El número de preguntas del archivo elegido no coincide con el número de preguntas del test. Por favor, ¡seleccione un archivo de resultados correcto!!
 Error en el archivo: </translation>
    </message>
    <message>
        <source>Choose one file .qz to combine</source>
        <translation>Elija un archivo .qz para combinar</translation>
    </message>
    <message>
        <source>ScorVO results (*.qz)</source>
        <translation>Resultados de ScorVO (*.qz)</translation>
    </message>
    <message>
        <source>Choose a file inside the folder</source>
        <translation>Elija un archivo dentro de la carpeta</translation>
    </message>
    <message>
        <source>Output file is empty. Please, select one !!</source>
        <translation>No hay archivo de salida. Por favor, ¡seleccione uno!!</translation>
    </message>
    <message>
        <source>Please, select at least 2 input files to merge!!</source>
        <translation>Por favor, ¡seleccione al menos 2 archivos de entrada para combinar!!</translation>
    </message>
    <message>
        <source>The output file is one of the input files. Please, select another output file!!
 Error in file: </source>
        <translation>El archivo de salida es uno de los archivos de entrada. Por favor, ¡seleccione otro archivo de salida!!
 Error en el archivo: </translation>
    </message>
    <message>
        <source>Could not open the output file. Please, check that you have permissions to write in the selected folder, and try again!!</source>
        <translation>No se pudo abrir el archivo de salida. Por favor, compruebe que tiene permiso para escribir en la carpeta elegida, ¡e inténtelo de nuevo!!</translation>
    </message>
    <message>
        <source>Keep one row per sheet</source>
        <translation>Conservar una fila por hoja</translation>
    </message>
    <message>
        <source>Keep all rows</source>
        <translation>Conservar todas las filas</translation>
    </message>
    <message numerus="yes">
        <source>Files combined, but %n corrected image(s), box file(s) or identity file(s) could not be copied to the output folder.</source>
        <translation>
            <numerusform>Archivos combinados, pero %n imagen corregida, archivo de casillas o archivo de identidad no se pudo copiar a la carpeta de salida.</numerusform>
            <numerusform>Archivos combinados, pero %n imágenes corregidas, archivos de casillas o archivos de identidad no se pudieron copiar a la carpeta de salida.</numerusform>
        </translation>
    </message>
    <message>
        <source>Files correctly combined!!!</source>
        <translation>¡¡¡Archivos combinados correctamente!!!</translation>
    </message>
    <message>
        <source>Files combined, but some corrected images do not show the answers of their rows.</source>
        <translation>Archivos combinados, pero algunas imágenes corregidas no muestran las respuestas de sus filas.</translation>
    </message>
    <message>
        <source>The questions and subjects of the selected file don&apos;t match those of the selected survey, so its answers would fall under other headings. Please, select a correct result file!!
 Error in file: </source>
        <translation>Las preguntas y las materias del archivo elegido no coinciden con las de la encuesta elegida, así que sus respuestas quedarían bajo otros encabezados. Por favor, ¡seleccione un archivo de resultados correcto!!
 Error en el archivo: </translation>
    </message>
    <message>
        <source>The answer boxes per subject of the selected file don&apos;t match those of the selected survey. Please, select a correct result file!!
 Error in file: </source>
        <translation>Las casillas de respuesta por materia del archivo elegido no coinciden con las de la encuesta elegida. Por favor, ¡seleccione un archivo de resultados correcto!!
 Error en el archivo: </translation>
    </message>
    <message>
        <source>%1 is a link, a folder or a device, not a result file: the files were not combined and nothing was written. Please, select another output file!!</source>
        <translation>%1 es un enlace, una carpeta o un dispositivo, no un archivo de resultados: los archivos no se han combinado y no se ha escrito nada. Por favor, ¡elija otro archivo de salida!!</translation>
    </message>
    <message>
        <source>The disk is full: the files were not combined and nothing was written. Please, free some space on the disk of the output folder, or select another folder, and try again!!</source>
        <translation>El disco está lleno: los archivos no se han combinado y no se ha escrito nada. Por favor, libere espacio en el disco de la carpeta de salida, o elija otra carpeta, ¡e inténtelo de nuevo!!</translation>
    </message>
    <message numerus="yes">
        <source>%n sheet(s) are kept under a file name of their own, since other files already had their name: </source>
        <translation>
            <numerusform>%n hoja se conserva con un nombre de archivo propio, porque otros archivos ya tenían su nombre: </numerusform>
            <numerusform>%n hojas se conservan con un nombre de archivo propio, porque otros archivos ya tenían su nombre: </numerusform>
        </translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>code</source>
        <translation>código</translation>
    </message>
    <message>
        <source>group</source>
        <translation>grupo</translation>
    </message>
    <message>
        <source>answer %1</source>
        <translation>respuesta %1</translation>
    </message>
    <message>
        <source>blank</source>
        <translation>en blanco</translation>
    </message>
    <message>
        <source>ID from file %1</source>
        <translation>el ID del archivo %1</translation>
    </message>
    <message>
        <source>code from file %1</source>
        <translation>el código del archivo %1</translation>
    </message>
    <message>
        <source>group from file %1</source>
        <translation>el grupo del archivo %1</translation>
    </message>
    <message>
        <source>answer %1 from file %2</source>
        <translation>la respuesta %1 del archivo %2</translation>
    </message>
    <message>
        <source>%1 in file %2</source>
        <translation>%1 en el archivo %2</translation>
    </message>
    <message>
        <source> (by hand)</source>
        <translation> (a mano)</translation>
    </message>
    <message>
        <source> (as read)</source>
        <translation> (tal como se leyó)</translation>
    </message>
    <message>
        <source>%1 (asked next)</source>
        <translation>%1 (se pregunta a continuación)</translation>
    </message>
    <message>
        <source>%1 (the row of file %2)</source>
        <translation>%1 (la fila del archivo %2)</translation>
    </message>
    <message>
        <source>%1 (the row of file %2, with %3)</source>
        <translation>%1 (la fila del archivo %2, con %3)</translation>
    </message>
    <message>
        <source>%1 (%2; keeps %3)</source>
        <translation>%1 (%2; conserva %3)</translation>
    </message>
    <message>
        <source>The same pupil on two scans: scanned again?</source>
        <translation>El mismo alumno en dos escaneos: ¿se escaneó otra vez?</translation>
    </message>
    <message>
        <source>File %1: %2, modified %3</source>
        <translation>Archivo %1: %2, modificado el %3</translation>
    </message>
    <message>
        <source>Keep one row per pupil: one row of each sheet and of each pupil.</source>
        <translation>Conservar una fila por alumno: una fila de cada hoja y de cada alumno.</translation>
    </message>
    <message>
        <source>Keep one row per pupil</source>
        <translation>Conservar una fila por alumno</translation>
    </message>
    <message>
        <source>Keep one row per sheet: one row of each sheet, and a row of each scan of a pupil on several scans.</source>
        <translation>Conservar una fila por hoja: una fila de cada hoja, y una fila de cada escaneo de un alumno con varios escaneos.</translation>
    </message>
    <message>
        <source>Keep one row per sheet: one row of each sheet.</source>
        <translation>Conservar una fila por hoja: una fila de cada hoja.</translation>
    </message>
    <message>
        <source>Keep all rows: every row of every file.</source>
        <translation>Conservar todas las filas: todas las filas de todos los archivos.</translation>
    </message>
    <message>
        <source>Which file&apos;s values does its one row keep? Or keep all its rows, each as its file holds it?</source>
        <translation>¿De qué archivo toma los valores su única fila? ¿O se conservan todas sus filas, cada una tal como la tiene su archivo?</translation>
    </message>
    <message>
        <source>Values of file %1</source>
        <translation>Valores del archivo %1</translation>
    </message>
    <message>
        <source>Keep all its rows</source>
        <translation>Conservar todas sus filas</translation>
    </message>
    <message numerus="yes">
        <source>%n sheet(s) are the same scan in more than one file (the same scanned file, or the same name with the same complete ID or the same corrected image). For each of them, &quot;Keep one row per sheet&quot; keeps the row and corrected image from the last file that corrected the sheet by hand (or from the last file, if none did), adds the hand corrections made in the other files to that row and rings the corrected answers on its image: </source>
        <translation>
            <numerusform>%n hoja es el mismo escaneo en más de un archivo (el mismo archivo escaneado, o el mismo nombre con el mismo ID completo o la misma imagen corregida). &quot;Conservar una fila por hoja&quot; conserva su fila y su imagen corregida del último archivo que la corrigió a mano (o del último archivo, si ninguno lo hizo), añade a esa fila las correcciones a mano hechas en los demás archivos y rodea en su imagen las respuestas corregidas: </numerusform>
            <numerusform>%n hojas son el mismo escaneo en más de un archivo (el mismo archivo escaneado, o el mismo nombre con el mismo ID completo o la misma imagen corregida). Para cada una, &quot;Conservar una fila por hoja&quot; conserva la fila y la imagen corregida del último archivo que la corrigió a mano (o del último archivo, si ninguno lo hizo), añade a esa fila las correcciones a mano hechas en los demás archivos y rodea en su imagen las respuestas corregidas: </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pupil(s) have the same complete ID, code and group on different scans. For each of them, &quot;Keep one row per pupil&quot; keeps a row that was corrected by hand rather than one as it was read (or the row from the last file, if none was corrected): </source>
        <translation>
            <numerusform>%n alumno tiene el mismo ID completo, código y grupo en escaneos distintos. &quot;Conservar una fila por alumno&quot; conserva una fila suya corregida a mano en lugar de una tal como se leyó (o la fila del último archivo, si no se corrigió ninguna): </numerusform>
            <numerusform>%n alumnos tienen el mismo ID completo, código y grupo en escaneos distintos. Para cada uno, &quot;Conservar una fila por alumno&quot; conserva una fila corregida a mano en lugar de una tal como se leyó (o la fila del último archivo, si no se corrigió ninguna): </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sheet name(s) are held by different scans: each row kept of them keeps a file name of its own.</source>
        <translation>
            <numerusform>%n nombre de hoja lo tienen escaneos distintos: cada fila que se conserve de ellos conserva un nombre de archivo propio.</numerusform>
            <numerusform>%n nombres de hoja los tienen escaneos distintos: cada fila que se conserve de ellos conserva un nombre de archivo propio.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sheet(s) keep answers in the combined file that their corrected image does not show, because the box file is missing or does not fit the test, or the image could not be read or written: </source>
        <translation>
            <numerusform>%n hoja conserva en el archivo combinado respuestas que su imagen corregida no muestra, porque falta su archivo de casillas o no se ajusta al test, o la imagen no se pudo leer o escribir: </numerusform>
            <numerusform>%n hojas conservan en el archivo combinado respuestas que su imagen corregida no muestra, porque falta su archivo de casillas o no se ajusta al test, o la imagen no se pudo leer o escribir: </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hand correction(s) made in other files were carried over to the rows kept.</source>
        <translation>
            <numerusform>%n corrección a mano hecha en otros archivos se trasladó a las filas conservadas.</numerusform>
            <numerusform>%n correcciones a mano hechas en otros archivos se trasladaron a las filas conservadas.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pupil(s) are on more than one row of the combined file, with the same complete ID, code and group: </source>
        <translation>
            <numerusform>%n alumno está en más de una fila del archivo combinado, con el mismo ID completo, código y grupo: </numerusform>
            <numerusform>%n alumnos están en más de una fila del archivo combinado, con el mismo ID completo, código y grupo: </numerusform>
        </translation>
    </message>
    <message>
        <source> (a hand correction or another version&apos;s reading)</source>
        <translation> (una corrección a mano o la lectura de otra versión)</translation>
    </message>
    <message numerus="yes">
        <source>%n of them differ, in a file graded before sheets kept their scan&apos;s fingerprint, by a hand correction or another version&apos;s reading; each is asked, and keeps the reading its fingerprint tells unless you choose otherwise: </source>
        <translation>
            <numerusform>%n de ellas difiere, en un archivo corregido antes de que las hojas guardaran la huella de su escaneo, por una corrección a mano o la lectura de otra versión; se pregunta, y conserva la lectura que dice su huella salvo que elija otra cosa: </numerusform>
            <numerusform>%n de ellas difieren, en un archivo corregido antes de que las hojas guardaran la huella de su escaneo, por una corrección a mano o la lectura de otra versión; se pregunta por cada una, y conserva la lectura que dice su huella salvo que elija otra cosa: </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sheet(s) hold different values in different files: corrected differently by hand, a hand correction or another version&apos;s reading in a file graded before sheets kept their scan&apos;s fingerprint, or IDs that differ in a digit (as when an identity file was copied from another sheet). Keeping one row of them asks for each which file&apos;s values it keeps, or keeps all its rows: </source>
        <translation>
            <numerusform>%n hoja tiene valores distintos en archivos distintos: corregidos a mano de forma distinta, una corrección a mano o la lectura de otra versión en un archivo corregido antes de que las hojas guardaran la huella de su escaneo, o IDs que difieren en una cifra (como cuando se copió el archivo de identidad de otra hoja). Al conservar una fila de ella se pregunta de qué archivo toma los valores, o se conservan todas sus filas: </numerusform>
            <numerusform>%n hojas tienen valores distintos en archivos distintos: corregidos a mano de forma distinta, una corrección a mano o la lectura de otra versión en un archivo corregido antes de que las hojas guardaran la huella de su escaneo, o IDs que difieren en una cifra (como cuando se copió el archivo de identidad de otra hoja). Al conservar una fila de ellas se pregunta, para cada una, de qué archivo toma los valores, o se conservan todas sus filas: </numerusform>
        </translation>
    </message>
    <message>
        <source>%1, asked next</source>
        <translation>%1, se pregunta a continuación</translation>
    </message>
    <message>
        <source>%1, with %2</source>
        <translation>%1, con %2</translation>
    </message>
    <message>
        <source>It adds every hand correction made on the pupil&apos;s other scans to that row, rings the corrected answers on its image, and asks where two of them differ.</source>
        <translation>Añade a esa fila cada corrección a mano hecha en los otros escaneos del alumno, rodea en su imagen las respuestas corregidas, y pregunta cuando dos de ellas difieren.</translation>
    </message>
    <message numerus="yes">
        <source>%n pupil(s) are on more than one sheet of one file (the same paper scanned twice, or an ID misread), never a pupil scanned again: every choice keeps all their rows: </source>
        <translation>
            <numerusform>%n alumno está en más de una hoja de un mismo archivo (el mismo papel escaneado dos veces, o un ID mal leído), nunca un alumno escaneado de nuevo: toda opción conserva todas sus filas: </numerusform>
            <numerusform>%n alumnos están en más de una hoja de un mismo archivo (el mismo papel escaneado dos veces, o un ID mal leído), nunca un alumno escaneado de nuevo: toda opción conserva todas sus filas: </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pair(s) of sheets of different files, at least one of each pair with an ID read in part, agree in every digit read of their IDs, and may be one pupil scanned again. An ID read in part never makes one pupil, so every choice keeps each sheet on a row of its own: </source>
        <translation>
            <numerusform>%n par de hojas de archivos distintos (al menos una de las dos con un ID leído en parte) coincide en cada cifra leída de sus ID, y puede ser un alumno escaneado de nuevo. Un ID leído en parte nunca hace un alumno, así que toda opción conserva cada hoja en una fila propia: </numerusform>
            <numerusform>%n pares de hojas de archivos distintos (en cada par, al menos una con un ID leído en parte) coinciden en cada cifra leída de sus ID, y cada par puede ser un alumno escaneado de nuevo. Un ID leído en parte nunca hace un alumno, así que toda opción conserva cada hoja en una fila propia: </numerusform>
        </translation>
    </message>
    <message>
        <source>the pupil %1</source>
        <translation>el alumno %1</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 y %2</translation>
    </message>
    <message>
        <source>Sheet %1 of %2: %3 holds different values in different files:</source>
        <translation>Hoja %1 de %2: %3 tiene valores distintos en archivos distintos:</translation>
    </message>
    <message>
        <source>The same for all remaining sheets</source>
        <translation>Lo mismo para todas las hojas restantes</translation>
    </message>
    <message numerus="yes">
        <source>%n pupil(s) are on more than one row of the combined file, from more than one sheet of one file (the same paper scanned twice, or an ID misread): </source>
        <translation>
            <numerusform>%n alumno está en más de una fila del archivo combinado, de más de una hoja de un mismo archivo (el mismo papel escaneado dos veces, o un ID mal leído): </numerusform>
            <numerusform>%n alumnos están en más de una fila del archivo combinado, de más de una hoja de un mismo archivo (el mismo papel escaneado dos veces, o un ID mal leído): </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pair(s) of sheets of different files, at least one of each pair with an ID read in part, are kept on rows of their own, and may be one pupil: their IDs agree in every digit read: </source>
        <translation>
            <numerusform>%n par de hojas de archivos distintos (al menos una de las dos con un ID leído en parte) se conserva en filas propias, y puede ser un mismo alumno: sus ID coinciden en cada cifra leída: </numerusform>
            <numerusform>%n pares de hojas de archivos distintos (en cada par, al menos una con un ID leído en parte) se conservan en filas propias, y cada par puede ser un mismo alumno: sus ID coinciden en cada cifra leída: </numerusform>
        </translation>
    </message>
    <message>
        <source>The files were not combined: %1</source>
        <translation>Los archivos no se combinaron: %1</translation>
    </message>
    <message>
        <source>The files were not combined and nothing was written: another correction is writing in %1 right now: %2. Please, combine them again once that correction has ended.</source>
        <translation>Los archivos no se combinaron y no se escribió nada: otra corrección está escribiendo en %1 en este momento: %2. Por favor, vuelva a combinarlos cuando esa corrección haya terminado.</translation>
    </message>
</context>
<context>
    <name>combine_resultsDLG</name>
    <message>
        <source>Combine Results</source>
        <translation>Combinar resultados</translation>
    </message>
    <message>
        <source>Test Code:</source>
        <translation>Código del test:</translation>
    </message>
    <message>
        <source>Number .qz files to combine:</source>
        <translation>Número de archivos .qz a combinar:</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Examinar</translation>
    </message>
    <message>
        <source>Select output file</source>
        <translation>Seleccione el archivo de salida</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Convertir</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>Remove input file 1</source>
        <translation>Quitar el archivo de entrada 1</translation>
    </message>
    <message>
        <source>Input file 1</source>
        <translation>Archivo de entrada 1</translation>
    </message>
    <message>
        <source>Remove input file 2</source>
        <translation>Quitar el archivo de entrada 2</translation>
    </message>
    <message>
        <source>Input file 2</source>
        <translation>Archivo de entrada 2</translation>
    </message>
    <message>
        <source>Remove input file 3</source>
        <translation>Quitar el archivo de entrada 3</translation>
    </message>
    <message>
        <source>Input file 3</source>
        <translation>Archivo de entrada 3</translation>
    </message>
    <message>
        <source>Remove input file 4</source>
        <translation>Quitar el archivo de entrada 4</translation>
    </message>
    <message>
        <source>Input file 4</source>
        <translation>Archivo de entrada 4</translation>
    </message>
    <message>
        <source>Remove input file 5</source>
        <translation>Quitar el archivo de entrada 5</translation>
    </message>
    <message>
        <source>Input file 5</source>
        <translation>Archivo de entrada 5</translation>
    </message>
    <message>
        <source>Remove input file 6</source>
        <translation>Quitar el archivo de entrada 6</translation>
    </message>
    <message>
        <source>Input file 6</source>
        <translation>Archivo de entrada 6</translation>
    </message>
    <message>
        <source>Remove input file 7</source>
        <translation>Quitar el archivo de entrada 7</translation>
    </message>
    <message>
        <source>Input file 7</source>
        <translation>Archivo de entrada 7</translation>
    </message>
    <message>
        <source>Remove input file 8</source>
        <translation>Quitar el archivo de entrada 8</translation>
    </message>
    <message>
        <source>Input file 8</source>
        <translation>Archivo de entrada 8</translation>
    </message>
    <message>
        <source>Remove input file 9</source>
        <translation>Quitar el archivo de entrada 9</translation>
    </message>
    <message>
        <source>Input file 9</source>
        <translation>Archivo de entrada 9</translation>
    </message>
    <message>
        <source>Remove input file 10</source>
        <translation>Quitar el archivo de entrada 10</translation>
    </message>
    <message>
        <source>Input file 10</source>
        <translation>Archivo de entrada 10</translation>
    </message>
</context>
<context>
    <name>corr_log_DLG</name>
    <message>
        <source>Scorvo Correction Summary</source>
        <translation>ScorVO Resumen de la corrección</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Corrected Tests:</source>
        <translation>Tests corregidos:</translation>
    </message>
    <message>
        <source>Skipped images:</source>
        <translation>Imágenes omitidas:</translation>
    </message>
    <message>
        <source>num_corrected</source>
        <translation>num_corregidos</translation>
    </message>
    <message>
        <source>num_skipped</source>
        <translation>num_omitidas</translation>
    </message>
    <message>
        <source>file name</source>
        <translation>nombre de archivo</translation>
    </message>
    <message>
        <source>Image display</source>
        <translation>Vista de la imagen</translation>
    </message>
    <message>
        <source>reason</source>
        <translation>motivo</translation>
    </message>
</context>
<context>
    <name>corr_res_DLG</name>
    <message>
        <source>Scorvo Correction Results</source>
        <translation>ScorVO Resultado de las Correcciones</translation>
    </message>
    <message>
        <source>Inspector</source>
        <translation>Inspector</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>Path_exam</source>
        <translation>Directorio de test</translation>
    </message>
    <message>
        <source>Correct</source>
        <translation>Corregir</translation>
    </message>
    <message>
        <source>Wrong</source>
        <translation>Incorrectas</translation>
    </message>
    <message>
        <source>Blank</source>
        <translation>En blanco</translation>
    </message>
    <message>
        <source>Display Marks in tests</source>
        <translation>Mostrar puntuaciones</translation>
    </message>
    <message>
        <source>Export all results to text (.csv)</source>
        <translation>exportar a hoja de cálculo (.csv)</translation>
    </message>
    <message>
        <source>Export to spreadsheet (.csv)</source>
        <translation>Exportar a hoja de cálculo (.csv)</translation>
    </message>
    <message>
        <source>Recompute Marks</source>
        <translation>Recalcular Notas</translation>
    </message>
    <message>
        <source>Punctuation</source>
        <translation>Puntuación</translation>
    </message>
    <message>
        <source>Decimals</source>
        <translation>Decimales</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>Correct ans score</source>
        <translation>Resp. correctas valor</translation>
    </message>
    <message>
        <source>Wrong ans deduct</source>
        <translation>Resta.Resp.Incorrectas</translation>
    </message>
    <message>
        <source>Blank answer deduct </source>
        <translation>Resta.Resp.En blanco</translation>
    </message>
    <message>
        <source>Recompute</source>
        <translation>Recalcular</translation>
    </message>
    <message>
        <source>Threshold mark pass/fail</source>
        <translation>Nota umbral apto/no apto</translation>
    </message>
    <message>
        <source>Text for approved:</source>
        <translation>Texto para aprobados: </translation>
    </message>
    <message>
        <source>Text for failed:</source>
        <translation>Texto para suspendidos:</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>Correspondence</source>
        <translation>Correspondencia</translation>
    </message>
    <message>
        <source>Numeric</source>
        <translation>Numérico</translation>
    </message>
    <message>
        <source>max mark:</source>
        <translation>Máx. Nota:</translation>
    </message>
    <message>
        <source>Qualitative (Letters)</source>
        <translation>Cualitativo (Letras)</translation>
    </message>
    <message>
        <source>num. qualitative:</source>
        <translation>núm. cualitativo:</translation>
    </message>
    <message>
        <source>Discard questions</source>
        <translation>Descartar preguntas</translation>
    </message>
    <message>
        <source>Permutation:</source>
        <translation>Permutación:</translation>
    </message>
    <message>
        <source>Code | Group</source>
        <translation>Código | Grupo</translation>
    </message>
    <message>
        <source>Questions
to evaluate</source>
        <translation>Preguntas
a evaluar</translation>
    </message>
    <message>
        <source>Questions
to discard</source>
        <translation>Preguntas
a descartar</translation>
    </message>
    <message>
        <source>Recompute results</source>
        <translation>Recalcular resultados</translation>
    </message>
    <message>
        <source>Edit Results</source>
        <translation>Edición de resultados</translation>
    </message>
    <message>
        <source>Edit results</source>
        <translation>Editar Resultados</translation>
    </message>
    <message>
        <source>Modify result </source>
        <translation>Modificar resultado</translation>
    </message>
    <message>
        <source>Question:</source>
        <translation>Pregunta:</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Asignatura:</translation>
    </message>
    <message>
        <source>result:</source>
        <translation>resultado:</translation>
    </message>
    <message>
        <source>Modify ID:</source>
        <translation>Modificar ID:</translation>
    </message>
    <message>
        <source>Modify Code:</source>
        <translation>Modificar Código:</translation>
    </message>
    <message>
        <source>Modify Group:</source>
        <translation>Modificar Grupo:</translation>
    </message>
    <message>
        <source>Apply!</source>
        <translation>Aplicar!</translation>
    </message>
    <message>
        <source>Edition History</source>
        <translation>Historial Edición</translation>
    </message>
    <message>
        <source>Manage Alerts</source>
        <translation>Gestionar Alertas</translation>
    </message>
    <message>
        <source>Show Alerts</source>
        <translation>Mostrar Alertas</translation>
    </message>
    <message>
        <source>Go To</source>
        <translation>Ir a:</translation>
    </message>
    <message>
        <source>first alert</source>
        <translation>Primera alerta</translation>
    </message>
    <message>
        <source>last alert</source>
        <translation>Última alerta</translation>
    </message>
    <message>
        <source>Export all corrected exams to images</source>
        <translation>Exportar todos los exámenes corregidos a imágenes</translation>
    </message>
    <message>
        <source>Export tests (images)</source>
        <translation>Exportar tests (imágenes)</translation>
    </message>
    <message>
        <source>Show menu</source>
        <translation>Muestra menú</translation>
    </message>
    <message>
        <source>Display correction info</source>
        <translation>Muestra info corrección</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Estadísticas</translation>
    </message>
    <message>
        <source>Show overall results</source>
        <translation>Mostrar resultados globales</translation>
    </message>
    <message>
        <source>Show permutations</source>
        <translation>Mostrar por permutaciones</translation>
    </message>
    <message>
        <source>Show all permutations together</source>
        <translation>Mostrar todas las permutaciones</translation>
    </message>
    <message>
        <source>Numerical correction </source>
        <translation>Corrección numérica </translation>
    </message>
    <message>
        <source>Results ordered by suject</source>
        <translation>Resultados ordenados por materia</translation>
    </message>
    <message>
        <source>Detected answers</source>
        <translation>Respuestas detectadas</translation>
    </message>
    <message>
        <source>Use Not answered questions (NC)</source>
        <translation>Usar preguntas no contestadas (NC)</translation>
    </message>
    <message>
        <source>Export the current result image</source>
        <translation>Exportar la imagen resultado en visualización</translation>
    </message>
    <message>
        <source>Export this result image</source>
        <translation>Exporta esta imagen</translation>
    </message>
    <message>
        <source>Export all the available result images</source>
        <translation>Exportar todos las imágenes resultado disponibles</translation>
    </message>
    <message>
        <source>Export all result images</source>
        <translation>Exporta todas las imágenes</translation>
    </message>
    <message>
        <source>Export the statistics to a text file (.csv)</source>
        <translation>Exportar las estadísticas a un archivo de texto (.csv)</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>correction_log</name>
    <message>
        <source>Correction information saved in file: </source>
        <translation>Información de la corrección guardada en el archivo: </translation>
    </message>
    <message>
        <source>Find in this file all the files corrected and skipped!!!</source>
        <translation>¡¡¡En este archivo están todos los archivos corregidos y omitidos!!!</translation>
    </message>
    <message>
        <source>Tests corrected!!!</source>
        <translation>¡¡¡Tests corregidos!!!</translation>
    </message>
    <message>
        <source>Could not save correction_info in the output folder. Please, check that you ahve enough space in the disc!!!</source>
        <translation>No se pudo guardar correction_info en la carpeta de salida. Por favor, ¡compruebe que tiene espacio suficiente en el disco!!!</translation>
    </message>
</context>
<context>
    <name>correction_results</name>
    <message>
        <source>%1 is not a result file but a pipe, a device or a folder (or a link to one): it was not opened.</source>
        <translation>%1 no es un archivo de resultados, sino una tubería, un dispositivo o una carpeta (o un enlace a uno de ellos): no se ha abierto.</translation>
    </message>
    <message>
        <source>%1 is larger than any result file (over %2 MB): it was not opened.</source>
        <translation>%1 es mayor que cualquier archivo de resultados (más de %2 MB): no se ha abierto.</translation>
    </message>
    <message>
        <source>%1 is a link, a folder or a device, not a result file: the changes were not saved in its place. Please, move it out of the results folder and open the results again!!</source>
        <translation>%1 es un enlace, una carpeta o un dispositivo, no un archivo de resultados: los cambios no se guardaron en su lugar. Por favor, ¡¡sáquelo de la carpeta de resultados y vuelva a abrir los resultados!!</translation>
    </message>
    <message>
        <source>The disk is full: the changes were not saved and the result file is as it was. Please, free some space on the disk of the results folder!!
 Error in file: </source>
        <translation>El disco está lleno: los cambios no se guardaron y el archivo de resultados está como estaba. Por favor, ¡¡libere espacio en el disco de la carpeta de resultados!!
 Error en el archivo: </translation>
    </message>
    <message>
        <source>Question </source>
        <translation>Pregunta </translation>
    </message>
    <message>
        <source>Subjects </source>
        <translation>Materias </translation>
    </message>
    <message>
        <source>Subject: </source>
        <translation>Materia: </translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Materia</translation>
    </message>
    <message>
        <source>Overall results:    Number of exams:    </source>
        <translation>Resultados globales:    Número de encuestas:    </translation>
    </message>
    <message>
        <source>Approved</source>
        <translation>Aprobados</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>Suspensos</translation>
    </message>
    <message>
        <source>Overall results:    Number of tests:    </source>
        <translation>Resultados globales:    Número de tests:    </translation>
    </message>
    <message>
        <source>(%1 with an answer key)</source>
        <translation>(%1 con clave de respuestas)</translation>
    </message>
    <message>
        <source>       Percentage tests approved &gt;= </source>
        <translation>       Porcentaje de tests aprobados &gt;= </translation>
    </message>
    <message>
        <source>NUMERIC RESULTS:</source>
        <translation>RESULTADOS NUMÉRICOS:</translation>
    </message>
    <message>
        <source>Overall results:</source>
        <translation>Resultados globales:</translation>
    </message>
    <message>
        <source>Number of tests:    </source>
        <translation>Número de tests:    </translation>
    </message>
    <message>
        <source>Detailed marks:</source>
        <translation>Notas detalladas:</translation>
    </message>
    <message>
        <source>Permutation mark: </source>
        <translation>Nota por permutación: </translation>
    </message>
    <message>
        <source>Code </source>
        <translation>Código </translation>
    </message>
    <message>
        <source>Group: </source>
        <translation>Grupo: </translation>
    </message>
    <message>
        <source>Number of tests:</source>
        <translation>Número de tests:</translation>
    </message>
    <message>
        <source>Overall mark permutation: code </source>
        <translation>Nota global de la permutación: código </translation>
    </message>
    <message>
        <source>    group: 0</source>
        <translation>    grupo: 0</translation>
    </message>
    <message>
        <source>    group: </source>
        <translation>    grupo: </translation>
    </message>
    <message>
        <source>   Number of tests: </source>
        <translation>   Número de tests: </translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Pregunta</translation>
    </message>
    <message>
        <source>correct</source>
        <translation>correctas</translation>
    </message>
    <message>
        <source>wrong</source>
        <translation>incorrectas</translation>
    </message>
    <message>
        <source>blank</source>
        <translation>en blanco</translation>
    </message>
    <message>
        <source>Marks per question: 
</source>
        <translation>Notas por pregunta: 
</translation>
    </message>
    <message>
        <source>Permutation code:  </source>
        <translation>Código de permutación:  </translation>
    </message>
    <message>
        <source>   Permutation group: 0</source>
        <translation>   Grupo de permutación: 0</translation>
    </message>
    <message>
        <source>   Permutation group: </source>
        <translation>   Grupo de permutación: </translation>
    </message>
    <message>
        <source>Permutation num_exams: </source>
        <translation>Número de tests de la permutación: </translation>
    </message>
    <message>
        <source>Tests without code or group</source>
        <translation>Tests sin código ni grupo</translation>
    </message>
    <message>
        <source>Permutation-&gt;</source>
        <translation>Permutación-&gt;</translation>
    </message>
    <message>
        <source>Code: </source>
        <translation>Código: </translation>
    </message>
    <message>
        <source>Group: 0</source>
        <translation>Grupo: 0</translation>
    </message>
    <message>
        <source>Question: </source>
        <translation>Pregunta: </translation>
    </message>
    <message>
        <source>Overall results taking into account all the permutations!!</source>
        <translation>¡¡Resultados globales teniendo en cuenta todas las permutaciones!!</translation>
    </message>
    <message>
        <source>


SELECTED BOX RESULTS</source>
        <translation>


RESULTADOS DE LAS CASILLAS MARCADAS</translation>
    </message>
    <message>
        <source>

Used not answered questions (NC)
</source>
        <translation>

Con preguntas no contestadas (NC)
</translation>
    </message>
    <message>
        <source>

Results without (NC)
</source>
        <translation>

Resultados sin (NC)
</translation>
    </message>
    <message>
        <source>Overall results taking into account all the permutations without NC!!!</source>
        <translation>¡¡¡Resultados globales teniendo en cuenta todas las permutaciones sin NC!!!</translation>
    </message>
    <message>
        <source>CodE: </source>
        <translation>Código: </translation>
    </message>
    <message>
        <source>  GrOUp: </source>
        <translation>  Grupo: </translation>
    </message>
    <message>
        <source>  -&gt;  Questions evaluated: </source>
        <translation>  -&gt;  Preguntas evaluadas: </translation>
    </message>
    <message>
        <source>     Questions discarded: </source>
        <translation>     Preguntas descartadas: </translation>
    </message>
    <message>
        <source>Exam Code: </source>
        <translation>Código del test: </translation>
    </message>
    <message>
        <source>Threshold mark pass/fail: </source>
        <translation>Nota de corte apto/no apto: </translation>
    </message>
    <message>
        <source>Questions discarded for each permutation:</source>
        <translation>Preguntas descartadas por permutación:</translation>
    </message>
    <message>
        <source>The statistics page could not be drawn: there is not enough memory for an image of %1 x %2 pixels.</source>
        <translation>No se pudo dibujar la página de estadísticas: no hay memoria suficiente para una imagen de %1 x %2 píxeles.</translation>
    </message>
    <message>
        <source>Statistics page</source>
        <translation>Página de estadísticas</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Guardar archivo</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg)</source>
        <translation>Imágenes (*.png *.jpg)</translation>
    </message>
    <message>
        <source>The image could not be written:
</source>
        <translation>No se pudo escribir la imagen:
</translation>
    </message>
    <message>
        <source>Result successfully exported!!!</source>
        <translation>¡¡¡Resultado exportado correctamente!!!</translation>
    </message>
    <message>
        <source>Exporting Statistics!!!</source>
        <translation>¡¡¡Exportando estadísticas!!!</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>All results successfully exported!!!</source>
        <translation>¡¡¡Todos los resultados exportados correctamente!!!</translation>
    </message>
    <message>
        <source>Unable to open .csv file. Please, select a new one!!!</source>
        <translation>No se pudo abrir el archivo .csv. Por favor, ¡¡¡seleccione otro!!!</translation>
    </message>
    <message>
        <source>The .csv file could not be written. Please, select a new one!!!</source>
        <translation>No se pudo escribir el archivo .csv. Por favor, ¡¡¡seleccione otro!!!</translation>
    </message>
    <message>
        <source>Results successfully exported to .csv file!!!</source>
        <translation>¡¡¡Resultados exportados correctamente al archivo .csv!!!</translation>
    </message>
    <message>
        <source>Pass</source>
        <translation>Apto</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>No apto</translation>
    </message>
    <message>
        <source>Wrong: </source>
        <translation>Incorrectas: </translation>
    </message>
    <message>
        <source>Blank: </source>
        <translation>En blanco: </translation>
    </message>
    <message>
        <source>Correct: </source>
        <translation>Correctas: </translation>
    </message>
    <message>
        <source>Mark: </source>
        <translation>Nota: </translation>
    </message>
    <message>
        <source>Number questions evaluated: </source>
        <translation>Preguntas evaluadas: </translation>
    </message>
    <message>
        <source>   Number questions discarded: </source>
        <translation>   Preguntas anuladas: </translation>
    </message>
    <message>
        <source>Number questions analyzed: </source>
        <translation>Preguntas analizadas: </translation>
    </message>
    <message>
        <source>   Number subject analyzed: </source>
        <translation>   Materias analizadas: </translation>
    </message>
    <message>
        <source>Code and Group does not match with any permutation defined</source>
        <translation>El código y el grupo no corresponden a ninguna versión definida</translation>
    </message>
    <message>
        <source>The corrected image of this test cannot be read:
%1</source>
        <translation>No se puede leer la imagen corregida de este examen:
%1</translation>
    </message>
    <message>
        <source>question %1</source>
        <translation>pregunta %1</translation>
    </message>
    <message>
        <source>question %1 subject %2</source>
        <translation>pregunta %1 materia %2</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>code</source>
        <translation>código</translation>
    </message>
    <message>
        <source>group</source>
        <translation>grupo</translation>
    </message>
    <message>
        <source>The export shows this window&apos;s table, which differs from the result file in %1 on %2.</source>
        <translation>Lo exportado muestra la tabla de esta ventana, que difiere del archivo de resultados en %1 de %2.</translation>
    </message>
    <message>
        <source>The statistics are counted from this window&apos;s table, which differs from the result file in %1 on %2.</source>
        <translation>Las estadísticas se cuentan con la tabla de esta ventana, que difiere del archivo de resultados en %1 de %2.</translation>
    </message>
    <message>
        <source>The export shows this window&apos;s table, which differs from the result file.</source>
        <translation>Lo exportado muestra la tabla de esta ventana, que difiere del archivo de resultados.</translation>
    </message>
    <message>
        <source>The statistics are counted from this window&apos;s table, which differs from the result file.</source>
        <translation>Las estadísticas se cuentan con la tabla de esta ventana, que difiere del archivo de resultados.</translation>
    </message>
    <message numerus="yes">
        <source>%n cell(s) of ID, code, group or answers</source>
        <translation>
            <numerusform>%n celda de ID, código, grupo o respuestas</numerusform>
            <numerusform>%n celdas de ID, código, grupo o respuestas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sheet(s)</source>
        <translation>
            <numerusform>%n hoja</numerusform>
            <numerusform>%n hojas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The table holds %n sheet(s) that the result file does not.</source>
        <translation>
            <numerusform>La tabla contiene %n hoja que el archivo de resultados no contiene.</numerusform>
            <numerusform>La tabla contiene %n hojas que el archivo de resultados no contiene.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The result file holds %n sheet(s) that the table does not.</source>
        <translation>
            <numerusform>El archivo de resultados contiene %n hoja que la tabla no contiene.</numerusform>
            <numerusform>El archivo de resultados contiene %n hojas que la tabla no contiene.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n change(s) made in this window are not saved in the result file: the edit history names them as not saved.</source>
        <translation>
            <numerusform>%n cambio hecho en esta ventana no está guardado en el archivo de resultados: el historial de edición lo señala como no guardado.</numerusform>
            <numerusform>%n cambios hechos en esta ventana no están guardados en el archivo de resultados: el historial de edición los señala como no guardados.</numerusform>
        </translation>
    </message>
    <message>
        <source>The result file was changed elsewhere since this window read it: the table does not hold the changes made there.</source>
        <translation>El archivo de resultados se cambió en otro lugar después de que esta ventana lo leyera: la tabla no contiene los cambios hechos allí.</translation>
    </message>
    <message>
        <source>%1 %2: %3 → %4 modified</source>
        <translation>%1 %2: %3 → %4 modificada</translation>
    </message>
    <message>
        <source>The corrected image is not in the folder of the result file, so the change was not drawn on it.
 Error in file: </source>
        <translation>La imagen corregida no está en la carpeta del archivo de resultados, así que el cambio no se dibujó en ella.
 Error en el archivo: </translation>
    </message>
    <message>
        <source>The corrected image could not be written, so it does not show the change. Please, check that the folder exists and that there is enough space in the disc.
 Error in file: </source>
        <translation>No se pudo escribir la imagen corregida, así que no muestra el cambio. Por favor, compruebe que la carpeta existe y que hay espacio suficiente en el disco.
 Error en el archivo: </translation>
    </message>
    <message>
        <source>The new ID must be made of the digits 0 to 9 and &quot;?&quot;, at most 8 of them.</source>
        <translation>El nuevo ID debe estar formado por las cifras 0 a 9 y &quot;?&quot;, como mucho 8.</translation>
    </message>
    <message>
        <source>The new code must be one digit from 0 to 9 or &quot;?&quot;.</source>
        <translation>El nuevo código debe ser una cifra de 0 a 9 o &quot;?&quot;.</translation>
    </message>
    <message>
        <source>The new group must be made of the digits 0 to 9 and &quot;?&quot;, at most 2 of them.</source>
        <translation>El nuevo grupo debe estar formado por las cifras 0 a 9 y &quot;?&quot;, como mucho 2.</translation>
    </message>
    <message>
        <source>The corrected image of this test cannot be read, so its answers cannot be changed.</source>
        <translation>No se puede leer la imagen corregida de este examen, así que no se pueden cambiar sus respuestas.</translation>
    </message>
    <message>
        <source>There are no alerts!</source>
        <translation>¡No hay alertas!</translation>
    </message>
    <message>
        <source>There are </source>
        <translation>Hay </translation>
    </message>
    <message>
        <source> alerts, distributed in </source>
        <translation> alertas, repartidas en </translation>
    </message>
    <message>
        <source> tests.</source>
        <translation> exámenes.</translation>
    </message>
    <message>
        <source>Choose a folder to save the images in</source>
        <translation>Elija una carpeta donde guardar las imágenes</translation>
    </message>
    <message>
        <source>Exporting results!!!</source>
        <translation>¡¡¡Exportando resultados!!!</translation>
    </message>
    <message>
        <source>These corrected images cannot be read:
%1</source>
        <translation>No se pueden leer estas imágenes corregidas:
%1</translation>
    </message>
    <message>
        <source>These files could not be written; please, check that the folder exists and that there is enough space in the disc:
%1</source>
        <translation>No se pudieron escribir estos archivos; por favor, compruebe que la carpeta existe y que hay espacio suficiente en el disco:
%1</translation>
    </message>
    <message>
        <source>Some corrected tests were not exported.</source>
        <translation>Algunos exámenes corregidos no se exportaron.</translation>
    </message>
    <message>
        <source>Corrected tests successfully exported!!!</source>
        <translation>¡¡¡Exámenes corregidos exportados con éxito!!!</translation>
    </message>
    <message>
        <source>NaME</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>SurnaME</source>
        <translation>Apellidos</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>Pass/Fail</source>
        <translation>Apto/No apto</translation>
    </message>
    <message>
        <source>Test Path</source>
        <translation>Ruta del test</translation>
    </message>
    <message>
        <source>Correct Answers</source>
        <translation>Respuestas correctas</translation>
    </message>
    <message>
        <source>Wrong Answers</source>
        <translation>Respuestas incorrectas</translation>
    </message>
    <message>
        <source>Blank Answers</source>
        <translation>Respuestas en blanco</translation>
    </message>
    <message>
        <source>Q</source>
        <translation>P</translation>
    </message>
    <message>
        <source>S</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Resultados</translation>
    </message>
    <message>
        <source>Pass mark</source>
        <translation>Nota de aprobado</translation>
    </message>
    <message>
        <source>New ID</source>
        <translation>Nuevo ID</translation>
    </message>
    <message>
        <source>New code</source>
        <translation>Nuevo código</translation>
    </message>
    <message>
        <source>New group</source>
        <translation>Nuevo grupo</translation>
    </message>
    <message>
        <source>Alerts</source>
        <translation>Alertas</translation>
    </message>
    <message>
        <source>Marks of group %1</source>
        <translation>Notas del grupo %1</translation>
    </message>
    <message>
        <source>Text of group %1</source>
        <translation>Texto del grupo %1</translation>
    </message>
    <message>
        <source>Add to group %1</source>
        <translation>Añadir al grupo %1</translation>
    </message>
    <message>
        <source>Remove from group %1</source>
        <translation>Quitar del grupo %1</translation>
    </message>
    <message>
        <source>Could not open the input file. Please, select a correct one!!
 Error in file: </source>
        <translation>No se pudo abrir el archivo de entrada. Por favor, ¡seleccione uno correcto!!
 Error en el archivo: </translation>
    </message>
    <message>
        <source>Could not  find the file type. Please, select a correct one!!
 Error in file: </source>
        <translation>No se pudo encontrar el tipo de archivo. Por favor, ¡seleccione uno correcto!!
 Error en el archivo: </translation>
    </message>
    <message>
        <source>The result file could not be written. Please, check that the folder exists and that there is enough space in the disc.
 Error in file: </source>
        <translation>No se pudo escribir el archivo de resultados. Por favor, compruebe que la carpeta existe y que hay espacio suficiente en el disco.
 Error en el archivo: </translation>
    </message>
    <message>
        <source>Some rows of the result file are cut short: the answers missing from them count as blank. Please, check these sheets:
%1</source>
        <translation>Algunas filas del archivo de resultados están cortadas: las respuestas que les faltan cuentan como en blanco. Por favor, revise estas hojas:
%1</translation>
    </message>
    <message>
        <source>This result file was written for a test of %1 questions with the code %2, but the test has %3 questions with the code %4. The file is opened read-only, so that nothing in it is lost: no change can be made.</source>
        <translation>Este archivo de resultados se escribió para un test de %1 preguntas con el código %2, pero el test tiene %3 preguntas con el código %4. El archivo se abre en modo de solo lectura para que no se pierda nada de él: no se puede hacer ningún cambio.</translation>
    </message>
    <message>
        <source>This result file was written for a survey of %1 questions and %2 subjects with the code %3, but the survey has %4 questions and %5 subjects with the code %6. The file is opened read-only, so that nothing in it is lost: no change can be made.</source>
        <translation>Este archivo de resultados se escribió para una encuesta de %1 preguntas y %2 materias con el código %3, pero la encuesta tiene %4 preguntas y %5 materias con el código %6. El archivo se abre en modo de solo lectura para que no se pierda nada de él: no se puede hacer ningún cambio.</translation>
    </message>
    <message>
        <source>This result file was not written for the test with the code %1 as it is now: its code or its answer columns differ. The file is opened read-only, so that nothing in it is lost: no change can be made.</source>
        <translation>Este archivo de resultados no se escribió para el test con el código %1 tal como es ahora: su código o sus columnas de respuestas son distintos. El archivo se abre en modo de solo lectura para que no se pierda nada de él: no se puede hacer ningún cambio.</translation>
    </message>
    <message>
        <source>The test&apos;s answer keys were not made for this file, so no mark is shown and the results cannot be exported to a spreadsheet.</source>
        <translation>Las claves de respuestas del test no se hicieron para este archivo, así que no se muestra ninguna nota y los resultados no se pueden exportar a una hoja de cálculo.</translation>
    </message>
    <message>
        <source>The test&apos;s answer keys were not made for this result file: it shows no mark and exports none.</source>
        <translation>Las claves de respuestas del test no se hicieron para este archivo de resultados: no muestra ninguna nota ni exporta ninguna.</translation>
    </message>
    <message>
        <source>This result file was written for a survey of %1 answer boxes per subject, but the survey has %2. The file is opened read-only, so that nothing in it is lost: no change can be made.</source>
        <translation>Este archivo de resultados se escribió para una encuesta de %1 casillas de respuesta por materia, pero la encuesta tiene %2. El archivo se abre en modo de solo lectura para que no se pierda nada de él: no se puede hacer ningún cambio.</translation>
    </message>
    <message>
        <source>The result file or its folder cannot be changed: you have no right to change them, or they are locked or read-only. The changes were not saved and the result file is as it was.
 Error in file: </source>
        <translation>El archivo de resultados o su carpeta no se pueden modificar: no tiene permiso para modificarlos, o están bloqueados o son de solo lectura. Los cambios no se guardaron y el archivo de resultados está como estaba.
 Error en el archivo: </translation>
    </message>
    <message>
        <source>The changes could not be saved. Close the results and lose them?</source>
        <translation>No se pudieron guardar los cambios. ¿Cerrar los resultados y perderlos?</translation>
    </message>
    <message>
        <source>The corrected images, box files and identity files of its sheets are beside it: it can be opened and corrected, and the &quot;Combine&quot; command brings its changes back into %1.</source>
        <translation>Las imágenes corregidas, los archivos de casillas y los archivos de identidad de sus hojas están a su lado: se puede abrir y corregir, y la orden &quot;Combinar&quot; devuelve sus cambios a %1.</translation>
    </message>
    <message>
        <source>The files of these sheets could not be brought beside it, so it shows no picture of them:
%1</source>
        <translation>Los archivos de estas hojas no se pudieron llevar a su lado, así que no muestra ninguna imagen de ellas:
%1</translation>
    </message>
    <message>
        <source>The result file %1 is read-only. The results are opened read-only, so that the file stays as it is: no change can be made.</source>
        <translation>El archivo de resultados %1 es de solo lectura. Los resultados se abren en modo de solo lectura, para que el archivo quede como está: no se puede hacer ningún cambio.</translation>
    </message>
    <message>
        <source>The folder of the result file %1 cannot be changed: you may only read it, or it is locked or on a read-only disk. The results are opened read-only: no change can be made.</source>
        <translation>La carpeta del archivo de resultados %1 no se puede modificar: solo puede leerla, o está bloqueada o en un disco de solo lectura. Los resultados se abren en modo de solo lectura: no se puede hacer ningún cambio.</translation>
    </message>
    <message>
        <source>The results in %1 were changed elsewhere since this window read them (by another correction, another copy of the program or another person): this window&apos;s table was not saved over them. Read the results again, dropping the changes of this window that were not saved, or save this window&apos;s table under another name?</source>
        <translation>Los resultados de %1 se cambiaron en otro lugar desde que esta ventana los leyó (otra corrección, otra copia del programa u otra persona): la tabla de esta ventana no se guardó encima. ¿Leer de nuevo los resultados, descartando los cambios de esta ventana que no se guardaron, o guardar la tabla de esta ventana con otro nombre?</translation>
    </message>
    <message>
        <source>Read the results again</source>
        <translation>Leer de nuevo los resultados</translation>
    </message>
    <message>
        <source>Save under another name</source>
        <translation>Guardar con otro nombre</translation>
    </message>
    <message>
        <source>The results were read again from the result file as another writer left it: the table shows what the file holds now, and each change above, saved or not, stands only where the file still holds it.</source>
        <translation>Los resultados se leyeron de nuevo del archivo de resultados tal como lo dejó otro programa o persona: la tabla muestra lo que el archivo contiene ahora, y cada cambio anterior, guardado o no, solo se mantiene donde el archivo aún lo contiene.</translation>
    </message>
    <message>
        <source>Save this window&apos;s results under another name</source>
        <translation>Guardar los resultados de esta ventana con otro nombre</translation>
    </message>
    <message>
        <source>Result files (*.qz)</source>
        <translation>Archivos de resultados (*.qz)</translation>
    </message>
    <message>
        <source>This window&apos;s results were not saved: %1 is the result file that was changed elsewhere. Please, choose another name.</source>
        <translation>Los resultados de esta ventana no se guardaron: %1 es el archivo de resultados que se cambió en otro lugar. Por favor, elija otro nombre.</translation>
    </message>
    <message>
        <source>This window&apos;s results, with the changes above, are saved in %1.</source>
        <translation>Los resultados de esta ventana, con los cambios anteriores, se guardaron en %1.</translation>
    </message>
    <message>
        <source>This window&apos;s results are saved in %1. The window now shows the results in %2 as they are.</source>
        <translation>Los resultados de esta ventana se guardaron en %1. La ventana muestra ahora los resultados de %2 tal como están.</translation>
    </message>
    <message>
        <source>%1 %2: %3 → %4 not saved: the result file keeps %3</source>
        <translation>%1 %2: %3 → %4 no guardada: el archivo de resultados conserva %3</translation>
    </message>
    <message>
        <source>%1 %2: %3 → %4 not saved: the result file was changed elsewhere</source>
        <translation>%1 %2: %3 → %4 no guardada: el archivo de resultados se cambió en otro lugar</translation>
    </message>
    <message>
        <source>This window&apos;s changes were not saved</source>
        <translation>Los cambios de esta ventana no se guardaron</translation>
    </message>
    <message>
        <source>This window&apos;s results were not saved in %1</source>
        <translation>Los resultados de esta ventana no se guardaron en %1</translation>
    </message>
    <message>
        <source>%1: another correction is writing in %2 right now: %3. This window keeps its changes; they are saved with the next change, or when the window is closed, once that correction has ended.</source>
        <translation>%1: otra corrección está escribiendo en %2 en este momento: %3. Esta ventana conserva sus cambios; se guardan con el siguiente cambio, o al cerrar la ventana, una vez que esa corrección haya terminado.</translation>
    </message>
</context>
<context>
    <name>csv_import_dialog</name>
    <message>
        <source>Some characters of this file are not UTF-8 (lines %1). Each of them has been read as a Western European (Windows) character. Please, verify those rows in the table.</source>
        <translation>Algunos caracteres de este archivo no están en UTF-8 (líneas %1). Cada uno de ellos se ha leído como un carácter de Europa occidental (Windows). Por favor, revise esas filas de la tabla.</translation>
    </message>
</context>
<context>
    <name>definition_forms</name>
    <message>
        <source>Add logo</source>
        <translation>Añadir logo</translation>
    </message>
    <message>
        <source>Remove logo</source>
        <translation>Eliminar logo</translation>
    </message>
    <message>
        <source>Choose logo image</source>
        <translation>Elegir imagen de logo</translation>
    </message>
    <message>
        <source>Image Files (*.png *.jpg *.bmp *.gif *.jpeg)</source>
        <translation>Archivos de imagen (*.png *.jpg *.bmp *.gif *.jpeg)</translation>
    </message>
    <message>
        <source>%1 could not be read as a PNG, JPEG or BMP image, so it was not added to the logos.</source>
        <translation>%1 no se pudo leer como imagen PNG, JPEG o BMP, así que no se añadió a los logos.</translation>
    </message>
    <message>
        <source>The logo could not be written to %1.</source>
        <translation>No se pudo escribir el logo en %1.</translation>
    </message>
    <message>
        <source>Every test code from %1 to %2 is in use. Please, delete a test before you create another one.</source>
        <translation>Todos los códigos de test de %1 a %2 están en uso. Por favor, borre un test antes de crear otro.</translation>
    </message>
    <message>
        <source>Ups, this exam code is already in use. Please, change it!!</source>
        <translation>Ups, este código de examen ya está en uso. Por favor, ¡¡cámbielo!!</translation>
    </message>
    <message>
        <source>Please, fill all the fields!!</source>
        <translation>Por favor, ¡¡rellene todos los campos!!</translation>
    </message>
    <message>
        <source>The test name and the logo name can only hold letters of Western European languages. Please, change them!!</source>
        <translation>El nombre del test y el del logo solo pueden contener letras de idiomas de Europa occidental. Por favor, ¡¡cámbielos!!</translation>
    </message>
    <message>
        <source>The test could not be sent to the server, so it was not saved. Please, check the connection and try again.</source>
        <translation>No se pudo enviar el test al servidor, así que no se ha guardado. Por favor, compruebe la conexión e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>These folders could not be created:</source>
        <translation>No se pudieron crear estas carpetas:</translation>
    </message>
    <message>
        <source>You can put your scanned test in the following folder: </source>
        <translation>Puede poner sus tests escaneados en la siguiente carpeta: </translation>
    </message>
    <message>
        <source>Scanned tests or results of a deleted test that had the code %1 are in %2. They stay there, apart from this new test.</source>
        <translation>Hay tests escaneados o resultados de un test borrado que tenía el código %1 en %2. Se quedan allí, aparte de este test nuevo.</translation>
    </message>
    <message>
        <source>A folder of the new test name exists already: %1. The scanned tests and results of this test stay in %2.</source>
        <translation>Ya existe una carpeta con el nuevo nombre del test: %1. Los tests escaneados y los resultados de este test siguen en %2.</translation>
    </message>
    <message>
        <source>The folder of this test could not be renamed. Its scanned tests and results stay in %1.</source>
        <translation>No se pudo renombrar la carpeta de este test. Sus tests escaneados y sus resultados siguen en %1.</translation>
    </message>
    <message>
        <source>The folder of this test, with its scanned tests and results, has moved to follow its new name: %1</source>
        <translation>La carpeta de este test, con sus tests escaneados y sus resultados, se ha movido para seguir su nuevo nombre: %1</translation>
    </message>
    <message>
        <source>This test was changed on the server after this form opened it, perhaps from another computer; the server keeps it now as &quot;%1&quot;.

Reload shows the test the server keeps now, in place of your changes here. Replace saves your test over it.</source>
        <translation>Este test se ha cambiado en el servidor después de que este formulario lo abriera, quizá desde otro ordenador; el servidor lo guarda ahora como &quot;%1&quot;.

Recargar muestra el test que guarda ahora el servidor, en lugar de sus cambios aquí. Reemplazar guarda su test encima de él.</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Recargar</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Reemplazar</translation>
    </message>
    <message>
        <source>The server did not give the test it keeps, so your test was not saved over it. Please, save it again in a moment.</source>
        <translation>El servidor no ha dado el test que guarda, así que su test no se ha guardado encima de él. Por favor, vuelva a guardarlo dentro de un momento.</translation>
    </message>
    <message>
        <source>These folders of a deleted test that had the code %1 could not be marked as a deleted test&apos;s, so a test may take them for its own later: %2. Please, check that the disk is not full.</source>
        <translation>Estas carpetas de un test borrado que tenía el código %1 no se han podido marcar como de un test borrado, así que más adelante un test podría tomarlas como suyas: %2. Por favor, compruebe que el disco no está lleno.</translation>
    </message>
    <message>
        <source>The folder of this test, with its scanned tests and results, has moved to follow its new name: %1. Scanned tests or results of a deleted test that had that name are in %2, apart from this test.</source>
        <translation>La carpeta de este test, con sus tests escaneados y sus resultados, se ha movido para seguir su nuevo nombre: %1. Los tests escaneados o resultados de un test borrado que tenía ese nombre están en %2, aparte de este test.</translation>
    </message>
    <message>
        <source>The folder of this test could not note its new name. Should the server&apos;s answer to the rename not come back, its scanned tests and results stay in %1. Please, check that the disk is not full.</source>
        <translation>La carpeta de este test no ha podido anotar su nuevo nombre. Si la respuesta del servidor al cambio de nombre no llegara, sus tests escaneados y sus resultados seguirán en %1. Por favor, compruebe que el disco no está lleno.</translation>
    </message>
    <message>
        <source>Ups, this exam code is already in use: it belonged to a deleted test, and it is free again once you sign in again. Please, change it!!</source>
        <translation>Ups, este código de examen ya está en uso: pertenecía a un test borrado y vuelve a estar libre cuando inicie sesión de nuevo. Por favor, ¡¡cámbielo!!</translation>
    </message>
    <message>
        <source>The new test has not been saved: its form stays open with what you typed and comes back once you sign in again; then press Save in it.</source>
        <translation>El test nuevo no se ha guardado: su formulario sigue abierto con lo que ha escrito y vuelve a aparecer cuando inicie sesión de nuevo; entonces pulse Guardar en él.</translation>
    </message>
    <message>
        <source>The test &quot;%1&quot; has not been renamed to &quot;%2&quot;: its form stays open with what you typed and comes back once you sign in again; then press Save in it.</source>
        <translation>El test &quot;%1&quot; no se ha renombrado a &quot;%2&quot;: su formulario sigue abierto con lo que ha escrito y vuelve a aparecer cuando inicie sesión de nuevo; entonces pulse Guardar en él.</translation>
    </message>
    <message>
        <source>The changes to the test &quot;%1&quot; have not been saved: its form stays open with them and comes back once you sign in again; then press Save in it.</source>
        <translation>Los cambios del test &quot;%1&quot; no se han guardado: su formulario sigue abierto con ellos y vuelve a aparecer cuando inicie sesión de nuevo; entonces pulse Guardar en él.</translation>
    </message>
    <message>
        <source>You are not signed in to the server, so the test was not saved. Please, sign in again as &quot;%1&quot; in the main window, then press Save again: this form keeps what you typed.</source>
        <translation>No ha iniciado sesión en el servidor, así que el test no se ha guardado. Por favor, inicie sesión de nuevo como &quot;%1&quot; en la ventana principal y vuelva a pulsar Guardar: este formulario conserva lo que ha escrito.</translation>
    </message>
    <message>
        <source>This test belongs to &quot;%1&quot;, and &quot;%2&quot; is signed in now, so it was not saved. Please, log out, sign in as &quot;%1&quot; in the main window, then press Save again: this form keeps what you typed.</source>
        <translation>Este test es de &quot;%1&quot;, y ahora ha iniciado sesión &quot;%2&quot;, así que no se ha guardado. Por favor, cierre la sesión, inicie sesión como &quot;%1&quot; en la ventana principal y vuelva a pulsar Guardar: este formulario conserva lo que ha escrito.</translation>
    </message>
</context>
<context>
    <name>ImageViewer</name>
    <message>
        <source>Scorvo Viewer</source>
        <translation>Visor Scorvo</translation>
    </message>
    <message>
        <source>About Image Viewer</source>
        <translation>Sobre Visor de Imágenes</translation>
    </message>
    <message>
        <source>&lt;p&gt;The ScorVO Image Viewer&lt;/b&gt;</source>
        <translation>&lt;p&gt;Visor de tests Scorvo&lt;/b&gt;</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Zoom &amp;In (25%)</source>
        <translation>&amp;Ampliar (25%)</translation>
    </message>
    <message>
        <source>Ctrl++</source>
        <translation>Ctrl++</translation>
    </message>
    <message>
        <source>Zoom &amp;Out (25%)</source>
        <translation>&amp;Reducir (25%)</translation>
    </message>
    <message>
        <source>Ctrl+-</source>
        <translation>Ctrl+-</translation>
    </message>
    <message>
        <source>&amp;Normal Size</source>
        <translation>Tamaño &amp;Normal</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>&amp;Fit to Window</source>
        <translation>&amp;Ajustar a ventana</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Acerca de</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>SCORVO -- USER SPACE --</source>
        <translation>SCORVO -- ESPACIO DE USUARIO --</translation>
    </message>
    <message>
        <source>Abrir</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Nuevo</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Path corrected test</source>
        <translation>Carpeta de tests corregidos</translation>
    </message>
    <message>
        <source>Correct!!</source>
        <translation>¡¡Corregir!!</translation>
    </message>
    <message>
        <source>Exams corrector</source>
        <translation>Corrector de exámenes</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>Path scanned tests</source>
        <translation>Carpeta de tests escaneados</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Examinar</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>user:</source>
        <translation>usuario:</translation>
    </message>
    <message>
        <source>pass:</source>
        <translation>contraseña:</translation>
    </message>
    <message>
        <source>Create new test</source>
        <translation>Crear nuevo test</translation>
    </message>
    <message>
        <source>Edit Template</source>
        <translation>Editar plantilla</translation>
    </message>
    <message>
        <source>Edit test</source>
        <translation>Editar test</translation>
    </message>
    <message>
        <source>Correct Tests</source>
        <translation>Corregir tests</translation>
    </message>
    <message>
        <source>Correct</source>
        <translation>Corregir</translation>
    </message>
    <message>
        <source>Set Permutations Solutions</source>
        <translation>Fijar soluciones de las permutaciones</translation>
    </message>
    <message>
        <source>Set perms</source>
        <translation>Permutaciones</translation>
    </message>
    <message>
        <source>Analyze Results</source>
        <translation>Analizar resultados</translation>
    </message>
    <message>
        <source>Analyze results</source>
        <translation>Analizar resultados</translation>
    </message>
    <message>
        <source>Server notice</source>
        <translation>Aviso del servidor</translation>
    </message>
    <message>
        <source>Send Image test</source>
        <translation>Enviar imagen de prueba</translation>
    </message>
    <message>
        <source>check connection</source>
        <translation>comprobar conexión</translation>
    </message>
    <message>
        <source>User: </source>
        <translation>Usuario: </translation>
    </message>
    <message>
        <source>Test name: </source>
        <translation>Nombre del test: </translation>
    </message>
    <message>
        <source>Test code: # </source>
        <translation>Código del test: # </translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>User Tests</source>
        <translation>Tests del usuario</translation>
    </message>
    <message>
        <source>I am in my private PC. Remember user and password</source>
        <translation>Estoy en mi PC privado. Recordar usuario y contraseña</translation>
    </message>
</context>
<context>
    <name>myQtApp</name>
    <message>
        <source>This test was stored with %1 questions and %2 answers per question, which its answer sheet cannot hold. Do you want to save it with %3 questions and %4 answers?</source>
        <translation>Este test se guardó con %1 preguntas y %2 respuestas por pregunta, que su hoja de respuestas no puede contener. ¿Quiere guardarlo con %3 preguntas y %4 respuestas?</translation>
    </message>
</context>
<context>
    <name>myQtAppDLG</name>
    <message>
        <source>SCORVO  -- Create/edit new test</source>
        <translation>SCORVO  -- Crear/editar test</translation>
    </message>
    <message>
        <source>Test configuration</source>
        <translation>Configuración de test</translation>
    </message>
    <message>
        <source>Person ID title</source>
        <translation>Título de ID de persona</translation>
    </message>
    <message>
        <source>Person and permutation identification</source>
        <translation>Identificativo de personas y permutación</translation>
    </message>
    <message>
        <source>Code title</source>
        <translation>Título código</translation>
    </message>
    <message>
        <source>Group title</source>
        <translation>Título grupo</translation>
    </message>
    <message>
        <source>Personalize titles</source>
        <translation>Personaliza títulos</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista Previa</translation>
    </message>
    <message>
        <source>Number questions</source>
        <translation>Núm. preguntas</translation>
    </message>
    <message>
        <source>ID -&gt;</source>
        <translation>ID -&gt;</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>PERMUTATION ID -&gt;</source>
        <translation>PERMUTACIÓN ID -&gt;</translation>
    </message>
    <message>
        <source>CoDe</source>
        <translation>CÓDIGO</translation>
    </message>
    <message>
        <source>GRouP</source>
        <translation>GRUPO</translation>
    </message>
    <message>
        <source>Title Field 1</source>
        <translation>Encabezado 1</translation>
    </message>
    <message>
        <source>Title Field 2</source>
        <translation>Encabezado 2</translation>
    </message>
    <message>
        <source>Title Field 3</source>
        <translation>Encabezado 3</translation>
    </message>
    <message>
        <source>Test Title</source>
        <translation>Título Test</translation>
    </message>
    <message>
        <source>NamE</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>SurnamE</source>
        <translation>Apellidos</translation>
    </message>
    <message>
        <source>DatE</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Test Statement</source>
        <translation>Enunciado Test</translation>
    </message>
    <message>
        <source>Insert logo</source>
        <translation>Insertar logo</translation>
    </message>
    <message>
        <source>Correct file</source>
        <translation>Fila corrección</translation>
    </message>
    <message>
        <source>Big letters</source>
        <translation>Letras grandes</translation>
    </message>
    <message>
        <source>Number answers</source>
        <translation>Núm. respuestas</translation>
    </message>
    <message>
        <source>Test Name</source>
        <translation>Nombre Test</translation>
    </message>
    <message>
        <source>Test Code</source>
        <translation>Código Test</translation>
    </message>
    <message>
        <source>Personalize statement</source>
        <translation>Personaliza enunciado</translation>
    </message>
    <message>
        <source>Personalize logo</source>
        <translation>Personaliza logo</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Logo file</source>
        <translation>Archivo del logo</translation>
    </message>
</context>
<context>
    <name>myQtAppDLG_encuesta</name>
    <message>
        <source>SCORVO  -- Create new test</source>
        <translation>SCORVO  -- Crear nuevo test</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Statement writing model</source>
        <translation>Modelo con enunciado</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Standard model</source>
        <translation>Modelo estándar</translation>
    </message>
    <message>
        <source>Standard model with 
correction file</source>
        <translation>Modelo estándar 
con fila de corrección</translation>
    </message>
</context>
<context>
    <name>open_csv_delimiters</name>
    <message>
        <source>There are ID numbers with more than 8 digits. They have been trimmed to 8 digits. Please, verify the ID numbers in the table.</source>
        <translation>Hay números de ID con más de 8 dígitos. Se han recortado a 8 dígitos. Por favor, compruebe los números de ID de la tabla.</translation>
    </message>
</context>
<context>
    <name>open_csv_delimiters_permutations</name>
    <message>
        <source>There are code or group numbers that didn't match the specifications. They have been corrected to standard code and group. Please, verify the table.</source>
        <translation>Hay números de código o de grupo que no cumplían las especificaciones. Se han corregido a un código y un grupo estándar. Por favor, revise la tabla.</translation>
    </message>
    <message>
        <source>%1 rows lacked answers or held letters that this test does not use. Those answers have been set to A. Please, verify the table.</source>
        <translation>%1 filas no tenían todas las respuestas o tenían letras que este test no usa. Esas respuestas se han puesto a A. Por favor, revise la tabla.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>file too large to be a scan</source>
        <translation>archivo demasiado grande para ser un escaneo</translation>
    </message>
    <message>
        <source>not a regular file: a pipe, a device or a link to one</source>
        <translation>no es un archivo normal: es una tubería, un dispositivo o un enlace a uno de ellos</translation>
    </message>
    <message>
        <source>NamE</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>SurnamE</source>
        <translation>Apellidos</translation>
    </message>
    <message>
        <source>DatE</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>CoDe</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>GRouP</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Test code: #</source>
        <translation>Código del test: #</translation>
    </message>
    <message>
        <source>Powered by ScorVO</source>
        <translation>Creado con ScorVO</translation>
    </message>
    <message>
        <source>code</source>
        <translation>código</translation>
    </message>
    <message>
        <source>number of questions</source>
        <translation>número de preguntas</translation>
    </message>
    <message>
        <source>number of answers</source>
        <translation>número de respuestas</translation>
    </message>
    <message>
        <source>number of subjects</source>
        <translation>número de asignaturas</translation>
    </message>
    <message>
        <source>number of answer boxes</source>
        <translation>número de casillas de respuesta</translation>
    </message>
    <message>
        <source>The test's %1 (%2) must be a number from %3 to %4.</source>
        <translation>El %1 del test (%2) debe ser un número entre %3 y %4.</translation>
    </message>
    <message>
        <source>The test's record is incomplete: %1 fields.</source>
        <translation>El registro del test está incompleto: %1 campos.</translation>
    </message>
    <message>
        <source>A survey of %1 questions holds at most %2 subjects, not %3.</source>
        <translation>Una encuesta de %1 preguntas admite como mucho %2 asignaturas, no %3.</translation>
    </message>
    <message>
        <source>The test's record holds %1 fields, which do not match its %2 questions and %3 subjects.</source>
        <translation>El registro del test tiene %1 campos, que no corresponden a sus %2 preguntas y %3 asignaturas.</translation>
    </message>
    <message>
        <source>The results folder cannot be the folder of the scanned images, lie inside it or hold it.</source>
        <translation>La carpeta de resultados no puede ser la carpeta de las imágenes escaneadas, estar dentro de ella ni contenerla.</translation>
    </message>
    <message>
        <source>The annotated images of the results would be read as new scans and every sheet counted twice. Please, select another results folder!!!</source>
        <translation>Las imágenes corregidas de los resultados se leerían como nuevos escaneos y cada hoja se contaría dos veces. Por favor, ¡¡¡seleccione otra carpeta de resultados!!!</translation>
    </message>
    <message>
        <source>Some files of the folder are not read.</source>
        <translation>Algunos archivos de la carpeta no se leen.</translation>
    </message>
    <message>
        <source>Only PNG, JPEG and BMP images are read: please, save the scans in one of these kinds. These files were not read:
%1</source>
        <translation>Solo se leen imágenes PNG, JPEG y BMP: por favor, guarde los escaneos en uno de estos formatos. No se han leído estos archivos:
%1</translation>
    </message>
    <message>
        <source>The survey has fewer subject captions than subjects.</source>
        <translation>La encuesta tiene menos títulos de asignatura que asignaturas.</translation>
    </message>
    <message>
        <source>The answer sheet of this test cannot be drawn: check its numbers of questions and answers.</source>
        <translation>La hoja de respuestas de este test no se puede dibujar: compruebe sus números de preguntas y de respuestas.</translation>
    </message>
    <message>
        <source>The test code %1 cannot be printed on an answer sheet (0 to %2).</source>
        <translation>El código de test %1 no se puede imprimir en una hoja de respuestas (de 0 a %2).</translation>
    </message>
    <message>
        <source>Some result files could not be written.</source>
        <translation>Algunos archivos de resultados no se pudieron escribir.</translation>
    </message>
    <message>
        <source>Please, check that the output folder exists and that you have enough space in the disc. These files were not written:
%1</source>
        <translation>Por favor, compruebe que la carpeta de salida existe y que tiene espacio suficiente en el disco. Estos archivos no se escribieron:
%1</translation>
    </message>
    <message>
        <source>This test cannot be corrected.</source>
        <translation>Este test no se puede corregir.</translation>
    </message>
    <message>
        <source>Couldn&apos;t open the input directory!!!</source>
        <translation>¡¡¡No se pudo abrir la carpeta de entrada!!!</translation>
    </message>
    <message>
        <source>The input directory can&apos;t be openned!!!</source>
        <translation>¡¡¡La carpeta de entrada no se puede abrir!!!</translation>
    </message>
    <message>
        <source>Please, select a correct path!!!.</source>
        <translation>Por favor, ¡¡¡seleccione una ruta correcta!!!.</translation>
    </message>
    <message>
        <source>No test images found in the folder.</source>
        <translation>No se encontraron imágenes de tests en la carpeta.</translation>
    </message>
    <message>
        <source>Please, select a correct path!!!</source>
        <translation>Por favor, ¡¡¡seleccione una ruta correcta!!!</translation>
    </message>
    <message>
        <source>Errors while detecting the test images.</source>
        <translation>Errores al detectar las imágenes de los tests.</translation>
    </message>
    <message>
        <source>Maybe the images inside the input folder are not tests to correct, or there are some errors in the scanning process that produce miss detection of the circunference marks. But no tests corresponding to this folder have been found. Please, check that the folder contains test images. If so, check that the tests are correctly scanned and the circunference marks appear correctly in the corner of the images!!!</source>
        <translation>Quizá las imágenes de la carpeta de entrada no son tests para corregir, o hay errores en el escaneado que impiden detectar las marcas circulares. En cualquier caso, no se ha encontrado ningún test en esta carpeta. Por favor, compruebe que la carpeta contiene imágenes de tests. Si es así, compruebe que los tests están bien escaneados y que las marcas circulares aparecen correctamente en las esquinas de las imágenes!!!</translation>
    </message>
    <message>
        <source>Maybe the images inside the input folder are not tests to correct, or there are some errors in the scanning process that produce miss detection of the circunference marks. But no tests corresponding to this template have been found. Please, check that the folder contains test images. If so, check that the tests are correctly scanned and the circunference marks appear correctly in the corner of the images!!!</source>
        <translation>Quizá las imágenes de la carpeta de entrada no son tests para corregir, o hay errores en el escaneado que impiden detectar las marcas circulares. En cualquier caso, no se ha encontrado ningún test de esta plantilla. Por favor, compruebe que la carpeta contiene imágenes de tests. Si es así, compruebe que los tests están bien escaneados y que las marcas circulares aparecen correctamente en las esquinas de las imágenes!!!</translation>
    </message>
    <message>
        <source>Test images inside the folder don&apos;t correspond to the selected test template!!!</source>
        <translation>¡¡¡Las imágenes de tests de la carpeta no corresponden a la plantilla de test elegida!!!</translation>
    </message>
    <message>
        <source>The test images inside the folder don&apos;t correspond to the selected test template!!!</source>
        <translation>¡¡¡Las imágenes de tests de la carpeta no corresponden a la plantilla de test elegida!!!</translation>
    </message>
    <message>
        <source>Please, select the correct test template to analyze, or a correct path for the exams!!!</source>
        <translation>Por favor, ¡¡¡elija la plantilla de test correcta para analizar, o una ruta correcta para los exámenes!!!</translation>
    </message>
    <message>
        <source>The folder holds sheets this program wrote, not scans.</source>
        <translation>La carpeta contiene hojas que escribió este programa, no escaneos.</translation>
    </message>
    <message>
        <source>Corrected sheets and the sheets exported from the results window carry the marks read drawn on them, and they are not graded again. Please, choose the folder that holds the scanned tests!!!</source>
        <translation>Las hojas corregidas y las exportadas desde la ventana de resultados llevan dibujadas las marcas leídas y no se vuelven a corregir. Por favor, ¡¡¡elija la carpeta que contiene los tests escaneados!!!</translation>
    </message>
    <message>
        <source>These images are sheets this program wrote, not scans, and they are not graded again:
%1</source>
        <translation>Estas imágenes son hojas que escribió este programa, no escaneos, y no se vuelven a corregir:
%1</translation>
    </message>
    <message>
        <source>Tests corrected!!!</source>
        <translation>¡¡¡Tests corregidos!!!</translation>
    </message>
    <message>
        <source>Press OK to see a summary of the results.</source>
        <translation>Pulse Aceptar para ver un resumen de los resultados.</translation>
    </message>
    <message>
        <source>Correcting Tests!!!</source>
        <translation>¡¡¡Corrigiendo tests!!!</translation>
    </message>
    <message>
        <source>Cancel correction</source>
        <translation>Cancelar corrección</translation>
    </message>
    <message>
        <source>not a loadable image</source>
        <translation>no es una imagen que se pueda cargar</translation>
    </message>
    <message>
        <source>corner marks not found</source>
        <translation>no se encontraron las marcas de las esquinas</translation>
    </message>
    <message>
        <source>sheet of another test</source>
        <translation>hoja de otro test</translation>
    </message>
    <message>
        <source>name holds a comma, a quote or a line break</source>
        <translation>el nombre contiene una coma, unas comillas o un salto de línea</translation>
    </message>
    <message>
        <source>its row could not be written</source>
        <translation>no se pudo escribir su fila</translation>
    </message>
    <message>
        <source>image too large</source>
        <translation>imagen demasiado grande</translation>
    </message>
    <message>
        <source>alignment doubtful</source>
        <translation>alineación dudosa</translation>
    </message>
    <message>
        <source>its name is not valid in the file-name encoding</source>
        <translation>su nombre no es válido en la codificación de nombres de archivo</translation>
    </message>
    <message>
        <source>image too small to read</source>
        <translation>imagen demasiado pequeña para leerla</translation>
    </message>
    <message>
        <source>image too small to read: %1 x %2 pixels</source>
        <translation>imagen demasiado pequeña para leerla: %1 x %2 píxeles</translation>
    </message>
    <message>
        <source>The folder of the scanned images holds %1, the result file of a correction: it is a results folder, not a folder of scans.</source>
        <translation>La carpeta de las imágenes escaneadas contiene %1, el archivo de resultados de una corrección: es una carpeta de resultados, no una carpeta de escaneos.</translation>
    </message>
    <message>
        <source>Its annotated images would be graded as new scans. Please, select the folder of the scanned images, or move that file out of it if it does hold your scans!!!</source>
        <translation>Sus imágenes anotadas se corregirían como escaneos nuevos. Por favor, ¡¡¡seleccione la carpeta de las imágenes escaneadas, o saque ese archivo de ella si de verdad contiene sus escaneos!!!</translation>
    </message>
    <message>
        <source>%1 is a link, a folder or a device, not a result file: the correction does not write in its place.</source>
        <translation>%1 es un enlace, una carpeta o un dispositivo, no un archivo de resultados: la corrección no escribe en su lugar.</translation>
    </message>
    <message>
        <source>The new results were not written. Please, move it out of the results folder, or select another results folder!!!</source>
        <translation>Los nuevos resultados no se escribieron. Por favor, ¡¡¡sáquelo de la carpeta de resultados, o seleccione otra carpeta de resultados!!!</translation>
    </message>
    <message>
        <source>%1 is a link, a folder, a pipe or a device where the correction puts one of its files: the correction does not write in its place, and nothing of it was placed.</source>
        <translation>%1 es un enlace, una carpeta, una tubería o un dispositivo donde la corrección pone uno de sus archivos: la corrección no escribe en su lugar, y no se colocó nada de ella.</translation>
    </message>
    <message>
        <source>A correction was cut short while it put its results in %1, and what it left cannot be finished now: a file or folder there cannot be changed. The results are not read until it is finished. Please, check that you have the right to change the folder and its files, and open them again.</source>
        <translation>Una corrección se interrumpió mientras colocaba sus resultados en %1, y lo que dejó no se puede terminar ahora: un archivo o carpeta de allí no se puede cambiar. Los resultados no se leen hasta que se termine. Por favor, compruebe que tiene permiso para cambiar la carpeta y sus archivos, y ábralos de nuevo.</translation>
    </message>
    <message>
        <source>A correction is still writing its results in %1; open them again in a moment.</source>
        <translation>Una corrección todavía está escribiendo sus resultados en %1; ábralos de nuevo dentro de un momento.</translation>
    </message>
    <message>
        <source>A correction was cut short while it put its results in %1, and the list of what it was putting in place, %2, cannot be read whole, so what it left cannot be finished. The results of test %3 there are not read until test %3 is corrected into this folder again.</source>
        <translation>Una corrección se interrumpió mientras ponía sus resultados en %1, y la lista de lo que estaba poniendo en su sitio, %2, no se puede leer entera, así que lo que dejó no se puede terminar. Los resultados del test %3 de esa carpeta no se leen hasta que el test %3 se corrija de nuevo en ella.</translation>
    </message>
    <message>
        <source>%1 stands where a correction of test %2 keeps the list of what it puts in place, and it cannot be read: it is a link, a pipe or a folder, or a file you have no right to read. The results of test %2 in %3 are not read until it is moved out of the folder or can be read.</source>
        <translation>%1 está donde una corrección del test %2 guarda la lista de lo que pone en su sitio, y no se puede leer: es un enlace, una tubería o una carpeta, o un archivo que usted no tiene derecho a leer. Los resultados del test %2 en %3 no se leen hasta que se saque de la carpeta o se pueda leer.</translation>
    </message>
    <message>
        <source>another correction</source>
        <translation>otra corrección</translation>
    </message>
    <message>
        <source>the correction of test %1 begun at %2 on the computer %3</source>
        <translation>la corrección del test %1 empezada a las %2 en el ordenador %3</translation>
    </message>
    <message>
        <source>Another correction is writing in %1: %2. This correction waits a few seconds for it to end.</source>
        <translation>Otra corrección está escribiendo en %1: %2. Esta corrección espera unos segundos a que termine.</translation>
    </message>
    <message>
        <source>Another correction is writing in %1 right now: %2. This correction did not start, and nothing of it was written. Please, correct the tests again once that one has ended, or correct them into a folder of your own and put the two result files together with Combine: correcting again into that folder replaces its results.</source>
        <translation>Otra corrección está escribiendo en %1 en este momento: %2. Esta corrección no ha empezado, y no se ha escrito nada de ella. Por favor, corrija los tests de nuevo cuando aquella haya terminado, o corríjalos en una carpeta propia y junte los dos archivos de resultados con Combinar: corregir de nuevo en esa carpeta reemplaza sus resultados.</translation>
    </message>
    <message>
        <source>A correction cut short on %1 while it put its results in %2 was finished: its results are shown.</source>
        <translation>Una corrección interrumpida el %1 mientras ponía sus resultados en %2 se ha terminado: se muestran sus resultados.</translation>
    </message>
    <message numerus="yes">
        <source>They hold %n correction(s) made by hand, on the sheets of: %1. Correcting again replaces them with what is read from the sheets.</source>
        <translation>
            <numerusform>Contienen %n corrección hecha a mano, en las hojas de: %1. Corregir de nuevo la sustituye por lo que se lea de las hojas.</numerusform>
            <numerusform>Contienen %n correcciones hechas a mano, en las hojas de: %1. Corregir de nuevo las sustituye por lo que se lea de las hojas.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>To keep them, grade the new sheets into a folder of their own, and put the two result files together with Combine.</source>
        <translation>
            <numerusform>Para conservarla, corrija las hojas nuevas en una carpeta aparte y junte los dos archivos de resultados con Combinar.</numerusform>
            <numerusform>Para conservarlas, corrija las hojas nuevas en una carpeta aparte y junte los dos archivos de resultados con Combinar.</numerusform>
        </translation>
    </message>
    <message>
        <source>Another correction is writing its results in %1 right now: this correction did not start. Please, correct the tests again in a moment.</source>
        <translation>Otra corrección está escribiendo sus resultados en %1 en este momento: esta corrección no ha empezado. Por favor, corrija los tests de nuevo dentro de un momento.</translation>
    </message>
    <message>
        <source>The correction was cancelled: the results that were in the folder are kept as they were, and nothing of this correction was written.</source>
        <translation>La corrección se canceló: los resultados que había en la carpeta se conservan tal como estaban, y no se ha escrito nada de esta corrección.</translation>
    </message>
    <message>
        <source>The results that were in the folder are kept as they were.</source>
        <translation>Los resultados que había en la carpeta se conservan tal como estaban.</translation>
    </message>
    <message>
        <source>The results that were in the folder have been replaced by those of this correction.</source>
        <translation>Los resultados que había en la carpeta se han sustituido por los de esta corrección.</translation>
    </message>
    <message>
        <source>the files of an earlier correction under its name cannot be removed: they are kept</source>
        <translation>los archivos de una corrección anterior con su nombre no se pueden borrar: se conservan</translation>
    </message>
    <message>
        <source>Corrected Tests: </source>
        <translation>Tests corregidos: </translation>
    </message>
    <message>
        <source>Skipped images: </source>
        <translation>Imágenes omitidas: </translation>
    </message>
    <message>
        <source>an annotated image this program wrote, not a scan</source>
        <translation>una imagen anotada que escribió este programa, no un escaneo</translation>
    </message>
    <message>
        <source>page number unreadable</source>
        <translation>número de página ilegible</translation>
    </message>
    <message numerus="yes">
        <source>%n complete ID(s) on more than one sheet, %1 sheets in all (the same paper scanned twice, or an ID misread): </source>
        <translation>
            <numerusform>%n ID completo en más de una hoja, %1 hojas en total (el mismo papel escaneado dos veces, o un ID mal leído): </numerusform>
            <numerusform>%n IDs completos en más de una hoja cada uno, %1 hojas en total (el mismo papel escaneado dos veces, o un ID mal leído): </numerusform>
        </translation>
    </message>
    <message>
        <source>the results of the correction could not be written: nothing of it was placed</source>
        <translation>no se pudieron escribir los resultados de la corrección: no se colocó nada de ella</translation>
    </message>
    <message>
        <source>Writing the results in the folder: the correction can no longer be cancelled.</source>
        <translation>Escribiendo los resultados en la carpeta: la corrección ya no se puede cancelar.</translation>
    </message>
    <message>
        <source>The results of this correction could not be written: the disk is full.</source>
        <translation>No se pudieron escribir los resultados de esta corrección: el disco está lleno.</translation>
    </message>
    <message>
        <source>Please, free some space on the disk of the results folder and correct the tests again.</source>
        <translation>Por favor, libere espacio en el disco de la carpeta de resultados y corrija los tests de nuevo.</translation>
    </message>
    <message>
        <source>The results of this correction could not be written: a file or folder cannot be changed.</source>
        <translation>No se pudieron escribir los resultados de esta corrección: un archivo o una carpeta no se puede modificar.</translation>
    </message>
    <message>
        <source>Please, check that you have the right to change the results folder and its files, that none of them is locked or read-only, and correct the tests again.</source>
        <translation>Por favor, compruebe que tiene permiso para modificar la carpeta de resultados y sus archivos, que ninguno está bloqueado ni es de solo lectura, y corrija los tests de nuevo.</translation>
    </message>
    <message>
        <source>Please, check that the output folder exists and that you have enough space in the disc.</source>
        <translation>Por favor, compruebe que la carpeta de salida existe y que tiene suficiente espacio en el disco.</translation>
    </message>
    <message>
        <source>These files were not written:
%1</source>
        <translation>No se escribieron estos archivos:
%1</translation>
    </message>
    <message>
        <source>The files of an earlier correction of these sheets cannot be removed:
%1</source>
        <translation>Los archivos de una corrección anterior de estas hojas no se pueden eliminar:
%1</translation>
    </message>
    <message>
        <source>Nothing of this correction was written.</source>
        <translation>No se ha escrito nada de esta corrección.</translation>
    </message>
    <message>
        <source>No result file was written.</source>
        <translation>No se ha escrito ningún archivo de resultados.</translation>
    </message>
    <message>
        <source>The images set aside are listed in %1.</source>
        <translation>Las imágenes apartadas se enumeran en %1.</translation>
    </message>
    <message numerus="yes">
        <source>The correction was cancelled: %n sheet(s) graded and kept.</source>
        <translation>
            <numerusform>La corrección se canceló: %n hoja corregida y guardada.</numerusform>
            <numerusform>La corrección se canceló: %n hojas corregidas y guardadas.</numerusform>
        </translation>
    </message>
    <message>
        <source>The correction was cancelled before any sheet was graded.</source>
        <translation>La corrección se canceló antes de corregir ninguna hoja.</translation>
    </message>
    <message>
        <source>These images were not read: %1.</source>
        <translation>Estas imágenes no se leyeron: %1.</translation>
    </message>
    <message>
        <source>Their results are in %1.</source>
        <translation>Sus resultados están en %1.</translation>
    </message>
    <message>
        <source>The sheets graded and those set aside are listed in %1.</source>
        <translation>Las hojas corregidas y las apartadas se enumeran en %1.</translation>
    </message>
    <message>
        <source>These images were not read: the cancel came before them.
%1</source>
        <translation>Estas imágenes no se leyeron: la cancelación llegó antes.
%1</translation>
    </message>
    <message>
        <source>These images were read and set aside:
%1</source>
        <translation>Estas imágenes se leyeron y se apartaron:
%1</translation>
    </message>
    <message>
        <source>a correction of another account, whose lock file %1 this account cannot read (if no correction is running there, one was cut short and left it: the account that made it, or an administrator, may remove it)</source>
        <translation>una corrección de otra cuenta, cuyo archivo de bloqueo %1 esta cuenta no puede leer (si no hay ninguna corrección en marcha allí, lo dejó una que se interrumpió: la cuenta que lo creó, o un administrador, puede eliminarlo)</translation>
    </message>
    <message>
        <source>%1 is a link, a folder or a pipe where a correction keeps its hold on the folder, so nothing was written there. Please, move it out of the folder.</source>
        <translation>%1 es un enlace, una carpeta o una tubería donde una corrección guarda su bloqueo de la carpeta, así que no se escribió nada allí. Por favor, sáquelo de la carpeta.</translation>
    </message>
    <message>
        <source>A correction of test %1 was cut short while it put its results in %2, and what it left cannot be finished now: %3 stands in the way or cannot be changed (the list of what it puts in place is %4). This correction did not start, and nothing of it was written. Please, move %3 out of the folder, or get the right to change it, and correct the tests again.</source>
        <translation>Una corrección del test %1 se interrumpió mientras colocaba sus resultados en %2, y lo que dejó no se puede terminar ahora: %3 estorba o no se puede cambiar (la lista de lo que coloca es %4). Esta corrección no empezó y no se escribió nada de ella. Por favor, saque %3 de la carpeta, u obtenga permiso para cambiarlo, y vuelva a corregir los tests.</translation>
    </message>
    <message numerus="yes">
        <source>These results were written by another account, %1: correcting again replaces its %n row(s), and the pictures, box files and identity files of its sheets go with them. To keep them, correct these sheets into a folder of your own, and put the two result files together with Combine.</source>
        <translation>
            <numerusform>Estos resultados los escribió otra cuenta, %1: corregir de nuevo reemplaza su %n fila, y las imágenes, los archivos de casillas y los archivos de identidad de sus hojas se van con ella. Para conservarlos, corrija estas hojas en una carpeta propia y junte los dos archivos de resultados con Combinar.</numerusform>
            <numerusform>Estos resultados los escribió otra cuenta, %1: corregir de nuevo reemplaza sus %n filas, y las imágenes, los archivos de casillas y los archivos de identidad de sus hojas se van con ellas. Para conservarlos, corrija estas hojas en una carpeta propia y junte los dos archivos de resultados con Combinar.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>set_name_DLG</name>
    <message>
        <source>SCORVO  -- Personalize tests for evaluated people</source>
        <translation>SCORVO  -- Personalizar exámenes para las personas evaluadas</translation>
    </message>
    <message>
        <source>Export to excel (.csv)</source>
        <translation>Exportar a excel (.csv)</translation>
    </message>
    <message>
        <source>Export personalized tests</source>
        <translation>Exportar exámenes personalizados</translation>
    </message>
    <message>
        <source>Import from excel (.csv)</source>
        <translation>Importar de excel (.csv)</translation>
    </message>
    <message>
        <source>Remove all rows</source>
        <translation>Eliminar todas las filas</translation>
    </message>
    <message>
        <source>Remove row</source>
        <translation>Eliminar fila</translation>
    </message>
    <message>
        <source>People</source>
        <translation>Personas</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Surname</source>
        <translation>Apellidos</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>Correo</translation>
    </message>
    <message>
        <source>Sheet preview</source>
        <translation>Vista previa de la hoja</translation>
    </message>
    <message>
        <source>Print Name and surname</source>
        <translation>Imprimir nombre y apellidos</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Example: Maria | Garcia Lopez | 12345678 | 0 | 00 | 14 March 2025 | maria.garcia@example.org</source>
        <translation>Ejemplo: María | García López | 12345678 | 0 | 00 | 14 de marzo de 2025 | maria.garcia@example.org</translation>
    </message>
    <message>
        <source>Insert row</source>
        <translation>Insertar fila</translation>
    </message>
    <message>
        <source>Print ID</source>
        <translation>Imprimir ID</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>Print Code and Group</source>
        <translation>Imprimir código y grupo</translation>
    </message>
    <message>
        <source>Print Date</source>
        <translation>Imprimir fecha</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
</context>
<context>
    <name>set_names</name>
    <message>
        <source>Sheet preview</source>
        <translation>Vista previa de la hoja</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Surname</source>
        <translation>Apellidos</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>Correo</translation>
    </message>
    <message>
        <source>Open .csv file with names</source>
        <translation>Abrir archivo .csv con nombres</translation>
    </message>
    <message>
        <source>Excel Files (*.csv )</source>
        <translation>Archivos Excel (*.csv )</translation>
    </message>
    <message>
        <source>Try again.</source>
        <translation>Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Error when opening the file</source>
        <translation>Error al abrir el archivo</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Guardar archivo</translation>
    </message>
    <message>
        <source>excel .csv (*.csv)</source>
        <translation>excel .csv (*.csv)</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NOMBRE</translation>
    </message>
    <message>
        <source>SURNAME</source>
        <translation>APELLIDOS</translation>
    </message>
    <message>
        <source>CODE</source>
        <translation>CÓDIGO</translation>
    </message>
    <message>
        <source>GROUP</source>
        <translation>GRUPO</translation>
    </message>
    <message>
        <source>DATE</source>
        <translation>FECHA</translation>
    </message>
    <message>
        <source>MAIL</source>
        <translation>CORREO</translation>
    </message>
    <message>
        <source>Error when opening the file. Please try again!!!</source>
        <translation>Error al abrir el archivo. Por favor, ¡inténtelo de nuevo!</translation>
    </message>
    <message>
        <source>Table successfully exported!!!</source>
        <translation>¡Tabla exportada correctamente!</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Error when selecting a filename. Please, try it again!!!</source>
        <translation>Error al elegir el nombre del archivo. Por favor, ¡inténtelo de nuevo!</translation>
    </message>
    <message>
        <source>The file %1 could not be written; no further file was written.</source>
        <translation>No se pudo escribir el archivo %1; no se ha escrito ningún archivo más.</translation>
    </message>
    <message>
        <source>Tests exported successfully!!!</source>
        <translation>¡Exámenes exportados correctamente!</translation>
    </message>
    <message>
        <source>You are going to remove the content of the table.</source>
        <translation>Va a borrar el contenido de la tabla.</translation>
    </message>
    <message>
        <source>This step can not be undone. Do you want to continue?</source>
        <translation>Este paso no se puede deshacer. ¿Desea continuar?</translation>
    </message>
    <message>
        <source>This form is devoted to insert the data of the people you are going to evaluate.
</source>
        <translation>Este formulario sirve para introducir los datos de las personas que va a evaluar.
</translation>
    </message>
    <message>
        <source>
The parameters to insert are: 
Name: text, 
Surname: text, 
ID (IDentification): 8 digits number, 
Code: 1 digit number, 
Group: 2 digits number, 
Date: text, 
Mail:text</source>
        <translation>
Los datos que se introducen son: 
Nombre: texto, 
Apellidos: texto, 
ID (IDentificación): número de 8 dígitos, 
Código: número de 1 dígito, 
Grupo: número de 2 dígitos, 
Fecha: texto, 
Correo: texto</translation>
    </message>
    <message>
        <source>

You have to insert at least Name, Surname and ID parameters.</source>
        <translation>

Debe introducir al menos el nombre, los apellidos y el ID.</translation>
    </message>
    <message>
        <source>
Example: Name: Maria, Surname: Garcia Lopez, ID: 12345678, Code: 0, Group: 00, Date: 14 March 2025, Mail: maria.garcia@example.org</source>
        <translation>
Ejemplo: Nombre: María, Apellidos: García López, ID: 12345678, Código: 0, Grupo: 00, Fecha: 14 de marzo de 2025, Correo: maria.garcia@example.org</translation>
    </message>
    <message>
        <source>

Buttons Functionality: 
  import from excel (.csv): It is used to import data from a .csv excel file. To separate the fields using character ; is preferable. One row per person data. File should present the 7 fields in correct order (Name, Surname, ID, Code, Group, date and mail) although your test doesn&apos;t need all them. Fields don&apos;t used can remain empty. First 3 fields: Name, Surname and ID must be filled for all users.</source>
        <translation>

Funciones de los botones: 
  importar de excel (.csv): importa los datos de un archivo excel .csv. Es preferible separar los campos con el carácter ;. Una fila por persona. El archivo debe tener los 7 campos en el orden correcto (nombre, apellidos, ID, código, grupo, fecha y correo) aunque su examen no los necesite todos. Los campos que no se usen pueden quedar vacíos. Los 3 primeros campos (nombre, apellidos e ID) deben estar rellenos para todas las personas.</translation>
    </message>
    <message>
        <source>
  export to excel (.csv): It is used to export the table content to an excel text file .csv. The character used to separate the fields is: ; character</source>
        <translation>
  exportar a excel (.csv): exporta el contenido de la tabla a un archivo de texto excel .csv. Los campos se separan con el carácter ;</translation>
    </message>
    <message>
        <source>
  Generate personalized tests (.csv): Since table data can be used to fill in the data fields for each user. This button allows to create a personalized test for each one of the evaluated people that appears in the table.</source>
        <translation>
  Generar exámenes personalizados: los datos de la tabla sirven para rellenar los campos de datos de cada persona. Este botón crea un examen personalizado para cada una de las personas evaluadas de la tabla.</translation>
    </message>
    <message>
        <source>Do you want to ignore it and save?</source>
        <translation>¿Desea ignorarlo y guardar?</translation>
    </message>
    <message>
        <source>Line %1, %2: %3</source>
        <translation>Línea %1, %2: %3</translation>
    </message>
    <message>
        <source>These cells hold characters that the server cannot keep; each of them would be saved as &quot;?&quot;:

</source>
        <translation>Estas celdas contienen caracteres que el servidor no puede guardar; cada uno se guardaría como &quot;?&quot;:

</translation>
    </message>
    <message>
        <source>Do you want to save them anyway?</source>
        <translation>¿Desea guardarlas de todos modos?</translation>
    </message>
    <message>
        <source>The list is too long to be saved to the server in one piece. Please, shorten the longest texts or save fewer people.</source>
        <translation>La lista es demasiado larga para guardarla en el servidor de una vez. Por favor, acorte los textos más largos o guarde menos personas.</translation>
    </message>
    <message>
        <source>The list could not be sent to the server. The editor stays open with your changes: if the connection was lost, sign in again, then save them again.</source>
        <translation>No se ha podido enviar la lista al servidor. El editor sigue abierto con sus cambios: si se perdió la conexión, inicie sesión de nuevo y vuelva a guardarlos.</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Guardar archivo</translation>
    </message>
    <message>
        <source>Export personalized Tests!!!</source>
        <translation>¡¡¡Exportar los tests personalizados!!!</translation>
    </message>
    <message>
        <source>Cancel correction</source>
        <translation>Cancelar exportación</translation>
    </message>
    <message>
        <source>The server did not save the list: %1 The editor stays open with your changes.</source>
        <translation>El servidor no ha guardado la lista: %1 El editor sigue abierto con sus cambios.</translation>
    </message>
    <message>
        <source>The server did not confirm that it saved the list. The editor stays open with your changes; save them again once the connection is back.</source>
        <translation>El servidor no ha confirmado que guardara la lista. El editor sigue abierto con sus cambios; vuelva a guardarlos cuando la conexión se haya restablecido.</translation>
    </message>
    <message>
        <source>The list of people of this test was changed on the server after this editor opened it, perhaps from another computer.

Reload shows the list the server keeps now, in place of your changes here. Replace saves your list over it.</source>
        <translation>La lista de personas de este test se ha cambiado en el servidor después de que este editor la abriera, quizá desde otro ordenador.

Recargar muestra la lista que guarda ahora el servidor, en lugar de sus cambios aquí. Reemplazar guarda su lista encima de ella.</translation>
    </message>
    <message>
        <source>The server did not give the list it keeps, so your list was not saved over it. The editor stays open with your changes; save them again in a moment.</source>
        <translation>El servidor no ha dado la lista que guarda, así que su lista no se ha guardado encima de ella. El editor sigue abierto con sus cambios; vuelva a guardarlos dentro de un momento.</translation>
    </message>
    <message>
        <source>The list of people changed in the editor of the test &quot;%1&quot; has not been saved: the editor stays open with it and comes back once you sign in again; then press Save in it.</source>
        <translation>La lista de personas cambiada en el editor del test &quot;%1&quot; no se ha guardado: el editor sigue abierto con ella y vuelve a aparecer cuando inicie sesión de nuevo; entonces pulse Guardar en él.</translation>
    </message>
    <message>
        <source>You are not signed in to the server, so the list was not saved. Please, sign in again as &quot;%1&quot; in the main window, then press Save again: the editor keeps your changes.</source>
        <translation>No ha iniciado sesión en el servidor, así que la lista no se ha guardado. Por favor, inicie sesión de nuevo como &quot;%1&quot; en la ventana principal y vuelva a pulsar Guardar: el editor conserva sus cambios.</translation>
    </message>
    <message>
        <source>This list of people belongs to &quot;%1&quot;, and &quot;%2&quot; is signed in now, so it was not saved. Please, log out, sign in as &quot;%1&quot; in the main window, then press Save again: the editor keeps your changes.</source>
        <translation>Esta lista de personas es de &quot;%1&quot;, y ahora ha iniciado sesión &quot;%2&quot;, así que no se ha guardado. Por favor, cierre la sesión, inicie sesión como &quot;%1&quot; en la ventana principal y vuelva a pulsar Guardar: el editor conserva sus cambios.</translation>
    </message>
</context>
<context>
    <name>set_perm_DLG</name>
    <message>
        <source>SCORVO  -- Set test results permutations</source>
        <translation>SCORVO  -- Establecer las permutaciones del test</translation>
    </message>
    <message>
        <source>Export to excel (.csv)</source>
        <translation>Exportar a excel (.csv)</translation>
    </message>
    <message>
        <source>Import from excel (.csv)</source>
        <translation>Importar desde excel (.csv)</translation>
    </message>
    <message>
        <source>Generate permutation tests</source>
        <translation>Generar los tests de cada permutación</translation>
    </message>
    <message>
        <source>Insert permutation</source>
        <translation>Insertar permutación</translation>
    </message>
    <message>
        <source>Duplicate row</source>
        <translation>Duplicar fila</translation>
    </message>
    <message>
        <source>Remove row</source>
        <translation>Eliminar fila</translation>
    </message>
    <message>
        <source>Remove all rows</source>
        <translation>Eliminar todas las filas</translation>
    </message>
    <message>
        <source>Answer keys</source>
        <translation>Claves de respuestas</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Sheet preview</source>
        <translation>Vista previa de la hoja</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
</context>
<context>
    <name>set_permutations</name>
    <message>
        <source>Code</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Q</source>
        <translation>P</translation>
    </message>
    <message>
        <source>Permutations for </source>
        <translation>Permutaciones para </translation>
    </message>
    <message>
        <source>You are going to remove the content of the table.</source>
        <translation>Va a eliminar el contenido de la tabla.</translation>
    </message>
    <message>
        <source>This step can not be undone. Do you want to continue?</source>
        <translation>Este paso no se puede deshacer. ¿Desea continuar?</translation>
    </message>
    <message>
        <source>The answer keys could not be sent to the server. The editor stays open with your changes: if the connection was lost, sign in again, then save them again.</source>
        <translation>No se han podido enviar las claves de respuestas al servidor. El editor sigue abierto con sus cambios: si se perdió la conexión, inicie sesión de nuevo y vuelva a guardarlas.</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Error when selecting a filename. Please, try it again!!!</source>
        <translation>Error al seleccionar el nombre del archivo. Por favor, inténtelo de nuevo!!!</translation>
    </message>
    <message>
        <source>Permutation tests exported successfully!!!</source>
        <translation>Tests de permutaciones exportados correctamente!!!</translation>
    </message>
    <message>
        <source>The file %1 could not be written. The export has stopped.</source>
        <translation>No se ha podido escribir el archivo %1. La exportación se ha detenido.</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Guardar archivo</translation>
    </message>
    <message>
        <source>excel .csv (*.csv)</source>
        <translation>excel .csv (*.csv)</translation>
    </message>
    <message>
        <source>Error when opening the file. Please try again!!!</source>
        <translation>Error al abrir el archivo. Por favor, inténtelo de nuevo!!!</translation>
    </message>
    <message>
        <source>Table successfully exported!!!</source>
        <translation>Tabla exportada correctamente!!!</translation>
    </message>
    <message>
        <source>Open .csv file</source>
        <translation>Abrir archivo .csv</translation>
    </message>
    <message>
        <source>Excel Files (*.csv )</source>
        <translation>Archivos Excel (*.csv )</translation>
    </message>
    <message>
        <source>Error when opening the file</source>
        <translation>Error al abrir el archivo</translation>
    </message>
    <message>
        <source>Try again.</source>
        <translation>Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>There are two entries for the same permutation. Please, correct it!!</source>
        <translation>Hay dos entradas para la misma permutación. Por favor, ¡corríjalo!!</translation>
    </message>
    <message>
        <source>Please, fill all the fields!!</source>
        <translation>Por favor, ¡rellene todos los campos!!</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Guardar archivo</translation>
    </message>
    <message>
        <source>Export permutation Tests!!!</source>
        <translation>¡¡¡Exportar los tests de permutaciones!!!</translation>
    </message>
    <message>
        <source>Cancel correction</source>
        <translation>Cancelar exportación</translation>
    </message>
    <message>
        <source>The server did not save the answer keys: %1 The editor stays open with your changes.</source>
        <translation>El servidor no ha guardado las claves de respuestas: %1 El editor sigue abierto con sus cambios.</translation>
    </message>
    <message>
        <source>The server did not confirm that it saved the answer keys. The editor stays open with your changes; save them again once the connection is back.</source>
        <translation>El servidor no ha confirmado que guardara las claves de respuestas. El editor sigue abierto con sus cambios; vuelva a guardarlas cuando la conexión se haya restablecido.</translation>
    </message>
    <message>
        <source>The answer keys of this test were changed on the server after this editor opened them, perhaps from another computer.

Reload shows the keys the server keeps now, in place of your changes here. Replace saves your keys over them.</source>
        <translation>Las claves de respuestas de este test se han cambiado en el servidor después de que este editor las abriera, quizá desde otro ordenador.

Recargar muestra las claves que guarda ahora el servidor, en lugar de sus cambios aquí. Reemplazar guarda sus claves encima de ellas.</translation>
    </message>
    <message>
        <source>The server did not give the answer keys it keeps, so your keys were not saved over them. The editor stays open with your changes; save them again in a moment.</source>
        <translation>El servidor no ha dado las claves de respuestas que guarda, así que sus claves no se han guardado encima de ellas. El editor sigue abierto con sus cambios; vuelva a guardarlas dentro de un momento.</translation>
    </message>
    <message>
        <source>You are not signed in to the server, so the answer keys were not saved. Please, sign in again as &quot;%1&quot; in the main window, then press Save again: the editor keeps your changes.</source>
        <translation>No ha iniciado sesión en el servidor, así que las claves de respuestas no se han guardado. Por favor, inicie sesión de nuevo como &quot;%1&quot; en la ventana principal y vuelva a pulsar Guardar: el editor conserva sus cambios.</translation>
    </message>
    <message>
        <source>The answer keys changed in the editor of the test &quot;%1&quot; have not been saved: the editor stays open with them and comes back once you sign in again; then press Save in it.</source>
        <translation>Las claves de respuestas cambiadas en el editor del test &quot;%1&quot; no se han guardado: el editor sigue abierto con ellas y vuelve a aparecer cuando inicie sesión de nuevo; entonces pulse Guardar en él.</translation>
    </message>
    <message>
        <source>The answer keys in this editor have changes that were not saved to the server. Do you want to close the editor and lose them?</source>
        <translation>Las claves de respuestas de este editor tienen cambios que no se han guardado en el servidor. ¿Desea cerrar el editor y perderlos?</translation>
    </message>
    <message>
        <source>These answer keys belong to &quot;%1&quot;, and &quot;%2&quot; is signed in now, so they were not saved. Please, log out, sign in as &quot;%1&quot; in the main window, then press Save again: the editor keeps your changes.</source>
        <translation>Estas claves de respuestas son de &quot;%1&quot;, y ahora ha iniciado sesión &quot;%2&quot;, así que no se han guardado. Por favor, cierre la sesión, inicie sesión como &quot;%1&quot; en la ventana principal y vuelva a pulsar Guardar: el editor conserva sus cambios.</translation>
    </message>
</context>
<context>
    <name>set_separator_DLG</name>
    <message>
        <source>SCORVO  -- Open csv</source>
        <translation>SCORVO  -- Abrir csv</translation>
    </message>
    <message>
        <source>Semicolon (;)</source>
        <translation>Punto y coma (;)</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Surname</source>
        <translation>Apellidos</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>Correo electrónico</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>other </source>
        <translation>otro </translation>
    </message>
    <message>
        <source>tabulator</source>
        <translation>tabulador</translation>
    </message>
    <message>
        <source>Other delimiter</source>
        <translation>Otro separador</translation>
    </message>
    <message>
        <source>Choose columns delimiter:</source>
        <translation>Elija el separador de columnas:</translation>
    </message>
    <message>
        <source>Split fields preview:</source>
        <translation>Vista previa de los campos separados:</translation>
    </message>
    <message>
        <source>File preview:</source>
        <translation>Vista previa del archivo:</translation>
    </message>
</context>
<context>
    <name>set_separator_permutations_DLG</name>
    <message>
        <source>SCORVO  -- Open csv</source>
        <translation>SCORVO  -- Abrir csv</translation>
    </message>
    <message>
        <source>Semicolon (;)</source>
        <translation>Punto y coma (;)</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Surname</source>
        <translation>Apellidos</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>Correo electrónico</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>other </source>
        <translation>otro </translation>
    </message>
    <message>
        <source>tabulator</source>
        <translation>tabulador</translation>
    </message>
    <message>
        <source>Other delimiter</source>
        <translation>Otro delimitador</translation>
    </message>
    <message>
        <source>Choose columns delimiter:</source>
        <translation>Elija el delimitador de columnas:</translation>
    </message>
    <message>
        <source>Split fields preview:</source>
        <translation>Vista previa de los campos separados:</translation>
    </message>
    <message>
        <source>File preview:</source>
        <translation>Vista previa del archivo:</translation>
    </message>
</context>
<context>
    <name>short_list</name>
    <message numerus="yes">
        <source> and %n more</source>
        <translation>
            <numerusform> y %n más</numerusform>
            <numerusform> y %n más</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>stored_rows_check</name>
    <message>
        <source>Reload</source>
        <translation>Recargar</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Reemplazar</translation>
    </message>
</context>
<context>
    <name>temp_enc_kvd</name>
    <message>
        <source>Ups, this test code is already in use. Please, change it!!</source>
        <translation>Vaya, este código de test está siendo usado. Por favor, pruebe otro diferente!!</translation>
    </message>
    <message>
        <source>Question %1 can only hold letters of Western European languages. Please, change it!!</source>
        <translation>La pregunta %1 solo puede contener letras de idiomas de Europa occidental. Por favor, ¡¡cámbiela!!</translation>
    </message>
    <message>
        <source>Subject %1 can only hold letters of Western European languages. Please, change it!!</source>
        <translation>La materia %1 solo puede contener letras de idiomas de Europa occidental. Por favor, ¡¡cámbiela!!</translation>
    </message>
    <message>
        <source>Ups, this test code is already in use: it belonged to a deleted test, and it is free again once you sign in again. Please, change it!!</source>
        <translation>Vaya, este código de test está siendo usado: pertenecía a un test borrado y vuelve a estar libre cuando inicie sesión de nuevo. Por favor, pruebe otro diferente!!</translation>
    </message>
</context>
<context>
    <name>temp_enc_kvdDLG</name>
    <message>
        <source>SCORVO  -- Create/Edit test</source>
        <translation>SCORVO  -- Crear/Editar test</translation>
    </message>
    <message>
        <source>Test configuration</source>
        <translation>Configuración de test</translation>
    </message>
    <message>
        <source>Person and permutation identification</source>
        <translation>Identificativo de persona y permutación</translation>
    </message>
    <message>
        <source>Personalize titles</source>
        <translation>Personaliza títulos</translation>
    </message>
    <message>
        <source>Test Name</source>
        <translation>Nombre Test</translation>
    </message>
    <message>
        <source>Test Code</source>
        <translation>Código Test</translation>
    </message>
    <message>
        <source>Number questions</source>
        <translation>Núm. preguntas</translation>
    </message>
    <message>
        <source>Number subjects</source>
        <translation>Núm. sujetos</translation>
    </message>
    <message>
        <source>Number casillas</source>
        <translation>Núm. casillas</translation>
    </message>
    <message>
        <source>Big letters</source>
        <translation>Letras grandes</translation>
    </message>
    <message>
        <source>Person ID title</source>
        <translation>Título de ID de persona</translation>
    </message>
    <message>
        <source>Code title</source>
        <translation>Título de código</translation>
    </message>
    <message>
        <source>Group title</source>
        <translation>Título de grupo</translation>
    </message>
    <message>
        <source>ID-&gt;</source>
        <translation>ID-&gt;</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>PERMUTATION ID -&gt;</source>
        <translation>PERMUTACIÓN ID -&gt;</translation>
    </message>
    <message>
        <source>CoDe</source>
        <translation>CÓDIGO</translation>
    </message>
    <message>
        <source>GRouP</source>
        <translation>GRUPO</translation>
    </message>
    <message>
        <source>Test Title</source>
        <translation>Título Test</translation>
    </message>
    <message>
        <source>Title Field 1</source>
        <translation>Encabezado 1</translation>
    </message>
    <message>
        <source>Title Field 2</source>
        <translation>Encabezado 2</translation>
    </message>
    <message>
        <source>Title Field 3</source>
        <translation>Encabezado 3</translation>
    </message>
    <message>
        <source>NamE</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>SurnamE</source>
        <translation>Apellidos</translation>
    </message>
    <message>
        <source>DatE</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Subject titles</source>
        <translation>Títulos de las materias</translation>
    </message>
    <message>
        <source>Subject 1</source>
        <translation>Materia 1</translation>
    </message>
    <message>
        <source>Subject 2</source>
        <translation>Materia 2</translation>
    </message>
    <message>
        <source>Subject 3</source>
        <translation>Materia 3</translation>
    </message>
    <message>
        <source>Subject 4</source>
        <translation>Materia 4</translation>
    </message>
    <message>
        <source>Subject 5</source>
        <translation>Materia 5</translation>
    </message>
    <message>
        <source>Subject 6</source>
        <translation>Materia 6</translation>
    </message>
    <message>
        <source>Subject 7</source>
        <translation>Materia 7</translation>
    </message>
    <message>
        <source>Subject 8</source>
        <translation>Materia 8</translation>
    </message>
    <message>
        <source>Subject 9</source>
        <translation>Materia 9</translation>
    </message>
    <message>
        <source>Subject 10</source>
        <translation>Materia 10</translation>
    </message>
    <message>
        <source>Subject 11</source>
        <translation>Materia 11</translation>
    </message>
    <message>
        <source>Subject 12</source>
        <translation>Materia 12</translation>
    </message>
    <message>
        <source>Personalize statement</source>
        <translation>Personaliza enunciado</translation>
    </message>
    <message>
        <source>Test Statement</source>
        <translation>Enunciado Test</translation>
    </message>
    <message>
        <source>Personalize logo</source>
        <translation>Personaliza logo</translation>
    </message>
    <message>
        <source>Insert logo</source>
        <translation>Insertar logo</translation>
    </message>
    <message>
        <source>Question titles</source>
        <translation>Enunciado de las preguntas</translation>
    </message>
    <message>
        <source>Question 1</source>
        <translation>Pregunta 1</translation>
    </message>
    <message>
        <source>Question 2</source>
        <translation>Pregunta 2</translation>
    </message>
    <message>
        <source>Question 3</source>
        <translation>Pregunta 3</translation>
    </message>
    <message>
        <source>Question 4</source>
        <translation>Pregunta 4</translation>
    </message>
    <message>
        <source>Question 5</source>
        <translation>Pregunta 5</translation>
    </message>
    <message>
        <source>Question 6</source>
        <translation>Pregunta 6</translation>
    </message>
    <message>
        <source>Question 7</source>
        <translation>Pregunta 7</translation>
    </message>
    <message>
        <source>Question 8</source>
        <translation>Pregunta 8</translation>
    </message>
    <message>
        <source>Question 9</source>
        <translation>Pregunta 9</translation>
    </message>
    <message>
        <source>Question 10</source>
        <translation>Pregunta 10</translation>
    </message>
    <message>
        <source>Question 11</source>
        <translation>Pregunta 11</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista Previa</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Logo file</source>
        <translation>Archivo del logo</translation>
    </message>
</context>
<context>
    <name>VentanaPrincipal</name>
    <message>
        <source>The test &quot;%1&quot; (code %2) has been deleted. Its scanned tests and results are kept in %3.</source>
        <translation>El test &quot;%1&quot; (código %2) se ha borrado. Sus tests escaneados y sus resultados se conservan en %3.</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Bienvenido</translation>
    </message>
    <message>
        <source>&amp;User</source>
        <translation>&amp;Usuario</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Results</source>
        <translation>&amp;Resultados</translation>
    </message>
    <message>
        <source>H&amp;elp</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Idioma</translation>
    </message>
    <message>
        <source>&amp;Color</source>
        <translation>&amp;Color</translation>
    </message>
    <message>
        <source>&amp;Decimal separator</source>
        <translation>Separador &amp;decimal</translation>
    </message>
    <message>
        <source>&amp;Preferences</source>
        <translation>&amp;Preferencias</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Create new test</source>
        <translation>Crear nuevo test</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Exit application</source>
        <translation>Salir de la aplicación</translation>
    </message>
    <message>
        <source>&amp;Manual</source>
        <translation>&amp;Manual</translation>
    </message>
    <message>
        <source>Read the user&apos;s manual</source>
        <translation>Leer el manual de usuario</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Acerca de</translation>
    </message>
    <message>
        <source>Information about ScorVO </source>
        <translation>Información sobre ScorVO </translation>
    </message>
    <message>
        <source>Log&amp;Out</source>
        <translation>&amp;Cerrar sesión</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <source>Edit Test</source>
        <translation>Editar test</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Borrar</translation>
    </message>
    <message>
        <source>Delete Test</source>
        <translation>Borrar test</translation>
    </message>
    <message>
        <source>Sh&amp;ow</source>
        <translation>&amp;Mostrar</translation>
    </message>
    <message>
        <source>Show Test</source>
        <translation>Mostrar test</translation>
    </message>
    <message>
        <source>Co&amp;rrect</source>
        <translation>Co&amp;rregir</translation>
    </message>
    <message>
        <source>Correct Test!!</source>
        <translation>¡¡Corregir test!!</translation>
    </message>
    <message>
        <source>E&amp;xport</source>
        <translation>E&amp;xportar</translation>
    </message>
    <message>
        <source>Export template to image test!!</source>
        <translation>¡¡Exportar la plantilla del test!!</translation>
    </message>
    <message>
        <source>Ope&amp;n</source>
        <translation>A&amp;brir</translation>
    </message>
    <message>
        <source>Open results file</source>
        <translation>Abrir archivo de resultados</translation>
    </message>
    <message>
        <source>Combin&amp;e</source>
        <translation>Combi&amp;nar</translation>
    </message>
    <message>
        <source>Combine result files</source>
        <translation>Combinar archivos de resultados</translation>
    </message>
    <message>
        <source>&amp;Gray</source>
        <translation>&amp;Gris</translation>
    </message>
    <message>
        <source>&amp;Black</source>
        <translation>&amp;Negro</translation>
    </message>
    <message>
        <source>B&amp;lue</source>
        <translation>A&amp;zul</translation>
    </message>
    <message>
        <source>Bro&amp;wn</source>
        <translation>&amp;Marrón</translation>
    </message>
    <message>
        <source>&amp;dot &quot;.&quot; </source>
        <translation>&amp;punto &quot;.&quot; </translation>
    </message>
    <message>
        <source>&amp;comma &quot;,&quot; </source>
        <translation>&amp;coma &quot;,&quot; </translation>
    </message>
    <message>
        <source>Edit Template</source>
        <translation>Editar plantilla</translation>
    </message>
    <message>
        <source>Set Permutations Results</source>
        <translation>Fijar resultados de las permutaciones</translation>
    </message>
    <message>
        <source>Correct Tests</source>
        <translation>Corregir tests</translation>
    </message>
    <message>
        <source>Analyze Results</source>
        <translation>Analizar resultados</translation>
    </message>
    <message>
        <source>Associate ID with names,
personalize tests</source>
        <translation>Asociar ID con nombres,
personalizar tests</translation>
    </message>
    <message>
        <source>Combine result files 
into one result file </source>
        <translation>Combinar archivos de resultados 
en un único archivo </translation>
    </message>
    <message>
        <source>Evaluated people</source>
        <translation>Personas evaluadas</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;%1&quot;&gt;Did you forget your password?&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;%1&quot;&gt;¿Ha olvidado su contraseña?&lt;/a&gt;</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;%1&quot;&gt;Did you forget your user name?&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;%1&quot;&gt;¿Ha olvidado su nombre de usuario?&lt;/a&gt;</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;%1&quot;&gt;Don&apos;t you have an account? Create one!&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;%1&quot;&gt;¿No tiene una cuenta? ¡Cree una!&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Color changed to black</source>
        <translation>Color cambiado a negro</translation>
    </message>
    <message>
        <source>Color changed to blue</source>
        <translation>Color cambiado a azul</translation>
    </message>
    <message>
        <source>Color changed to brown</source>
        <translation>Color cambiado a marrón</translation>
    </message>
    <message>
        <source>Color changed to gray</source>
        <translation>Color cambiado a gris</translation>
    </message>
    <message>
        <source>Current Language changed to %1</source>
        <translation>Idioma cambiado a %1</translation>
    </message>
    <message>
        <source>You are going to exit the program.</source>
        <translation>Va a salir del programa.</translation>
    </message>
    <message numerus="yes">
        <source>%n window(s) kept open since the connection to the server was lost still hold what has not been saved: exiting now drops it.</source>
        <translation>
            <numerusform>%n ventana que sigue abierta desde que se perdió la conexión con el servidor contiene lo que no se ha guardado: si sale ahora, se pierde.</numerusform>
            <numerusform>%n ventanas que siguen abiertas desde que se perdió la conexión con el servidor contienen lo que no se ha guardado: si sale ahora, se pierde.</numerusform>
        </translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>¿Desea continuar?</translation>
    </message>
    <message>
        <source>The user guide could not be opened: %1</source>
        <translation>No se ha podido abrir la guía del usuario: %1</translation>
    </message>
    <message>
        <source>&lt;p&gt;More information at: &lt;/p&gt;</source>
        <translation>&lt;p&gt;Más información en: &lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;%1&quot;&gt;%1&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;%1&quot;&gt;%1&lt;/a&gt;</translation>
    </message>
    <message>
        <source>ScorVO. Version </source>
        <translation>ScorVO. Versión </translation>
    </message>
    <message>
        <source>NamE</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>SurnamE</source>
        <translation>Apellidos</translation>
    </message>
    <message>
        <source>DatE</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>User: </source>
        <translation>Usuario: </translation>
    </message>
    <message>
        <source>Test name: </source>
        <translation>Nombre del test: </translation>
    </message>
    <message>
        <source>Test code: #</source>
        <translation>Código del test: #</translation>
    </message>
    <message>
        <source>Test to correct: </source>
        <translation>Test a corregir: </translation>
    </message>
    <message>
        <source>You are going to logout.</source>
        <translation>Va a cerrar la sesión.</translation>
    </message>
    <message>
        <source>The connection with the server has been lost. Please try to connect it again.</source>
        <translation>Se ha perdido la conexión con el servidor. Intente conectarse de nuevo.</translation>
    </message>
    <message>
        <source>Your test does not have code or group to define a permutation.</source>
        <translation>Su test no tiene código ni grupo con los que definir una permutación.</translation>
    </message>
    <message>
        <source>Your test does not have ID for evaluated people to insert the corresponding names.</source>
        <translation>Su test no tiene ID de las personas evaluadas con el que introducir sus nombres.</translation>
    </message>
    <message>
        <source>Test not found</source>
        <translation>Test no encontrado</translation>
    </message>
    <message>
        <source>Select a test to edit.</source>
        <translation>Seleccione un test para editarlo.</translation>
    </message>
    <message>
        <source>You can not delete anything.</source>
        <translation>No hay nada que borrar.</translation>
    </message>
    <message>
        <source>The file is going to be deleted.</source>
        <translation>Se va a borrar el test.</translation>
    </message>
    <message>
        <source>Select one test first.</source>
        <translation>Seleccione antes un test.</translation>
    </message>
    <message>
        <source>You can not show anything.</source>
        <translation>No hay nada que mostrar.</translation>
    </message>
    <message>
        <source>Select a test to generate the template.</source>
        <translation>Seleccione un test para generar la plantilla.</translation>
    </message>
    <message>
        <source>The template could not be written to %1.</source>
        <translation>No se pudo escribir la plantilla en %1.</translation>
    </message>
    <message>
        <source>pdf(*.pdf)</source>
        <translation>pdf(*.pdf)</translation>
    </message>
    <message>
        <source>Save template as image</source>
        <translation>Guardar la plantilla como PDF</translation>
    </message>
    <message>
        <source>Select a test to correct.</source>
        <translation>Seleccione un test para corregirlo.</translation>
    </message>
    <message>
        <source>Choose a file inside to select the folder</source>
        <translation>Elija un archivo de la carpeta para seleccionarla</translation>
    </message>
    <message>
        <source>Image Files (*.png *.PNG *.jpg *.JPG *.jpeg *.JPEG *.bmp *.BMP)</source>
        <translation>Archivos de imagen (*.png *.PNG *.jpg *.JPG *.jpeg *.JPEG *.bmp *.BMP)</translation>
    </message>
    <message>
        <source>Choose a folder to open</source>
        <translation>Elija una carpeta</translation>
    </message>
    <message>
        <source>Empty fields</source>
        <translation>Campos vacíos</translation>
    </message>
    <message>
        <source>Please, fill all the fields!!</source>
        <translation>Por favor, ¡¡rellene todos los campos!!</translation>
    </message>
    <message>
        <source>The results folder already holds the results of this test. Correcting again replaces them, and the pictures, box files and identity files of their sheets go with them.</source>
        <translation>La carpeta de resultados ya contiene los resultados de este test. Corregir de nuevo los sustituye, y las imágenes, los archivos de casillas y los archivos de identidad de sus hojas se van con ellos.</translation>
    </message>
    <message>
        <source>Select a test first.</source>
        <translation>Seleccione antes un test.</translation>
    </message>
    <message>
        <source>Leave the correction panel (Back) before you open a result file.</source>
        <translation>Salga del panel de corrección (Volver) antes de abrir un archivo de resultados.</translation>
    </message>
    <message>
        <source>ScorVO. Results</source>
        <translation>ScorVO. Resultados</translation>
    </message>
    <message>
        <source>Select the scorvo file (.qz) of the test that you want to analyze.</source>
        <translation>Seleccione el archivo scorvo (.qz) del test que desea analizar.</translation>
    </message>
    <message>
        <source>Select file</source>
        <translation>Seleccionar archivo</translation>
    </message>
    <message>
        <source>Try again.</source>
        <translation>Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Error when opening the file</source>
        <translation>Error al abrir el archivo</translation>
    </message>
    <message>
        <source>Could not  find the file type. Please, select a correct one!!
 Error in file: </source>
        <translation>No se pudo encontrar el tipo de archivo. Por favor, ¡seleccione uno correcto!!
 Error en el archivo: </translation>
    </message>
    <message>
        <source>Could not open the input file. Please, select a correct one!!
 Error in file: </source>
        <translation>No se pudo abrir el archivo de entrada. Por favor, ¡seleccione uno correcto!!
 Error en el archivo: </translation>
    </message>
    <message>
        <source>Answers file doesn&apos;t match with the test you want to correct. Select a correct one.</source>
        <translation>El archivo de respuestas no corresponde al test que desea corregir. Seleccione uno correcto.</translation>
    </message>
    <message>
        <source>Open scorvo result file</source>
        <translation>Abrir archivo de resultados de scorvo</translation>
    </message>
    <message>
        <source>ScorVO Result Files (*.qz )</source>
        <translation>Archivos de resultados de ScorVO (*.qz )</translation>
    </message>
    <message>
        <source>Datos Vacios</source>
        <translation>Datos vacíos</translation>
    </message>
    <message>
        <source>User vacio</source>
        <translation>El usuario está vacío.</translation>
    </message>
    <message>
        <source>Error when connecting to the host</source>
        <translation>Error al conectar con el servidor</translation>
    </message>
    <message>
        <source>Estado de conexión: </source>
        <translation>Estado de conexión: </translation>
    </message>
    <message>
        <source>User not identified. Please, try again with the correct user and password</source>
        <translation>Usuario no identificado. Por favor, inténtelo de nuevo con el usuario y la contraseña correctos</translation>
    </message>
    <message>
        <source>Error </source>
        <translation>Error </translation>
    </message>
    <message>
        <source>The server is busy, try again in a moment.</source>
        <translation>El servidor está ocupado, inténtelo de nuevo en un momento.</translation>
    </message>
    <message>
        <source>Too many wrong passwords were tried for this user. Please, try again at %1.</source>
        <translation>Se han probado demasiadas contraseñas incorrectas para este usuario. Por favor, inténtelo de nuevo a las %1.</translation>
    </message>
    <message>
        <source>Too many wrong passwords were tried from this computer&apos;s network address. Please, try again at %1.</source>
        <translation>Se han probado demasiadas contraseñas incorrectas desde la dirección de red de este equipo. Por favor, inténtelo de nuevo a las %1.</translation>
    </message>
    <message>
        <source>The server did not answer the login.</source>
        <translation>El servidor no respondió al inicio de sesión.</translation>
    </message>
    <message>
        <source>Please, check that this computer is connected to the network and that the test server is running, then press Accept to try again.</source>
        <translation>Por favor, compruebe que este ordenador está conectado a la red y que el servidor de tests está en marcha, y pulse Aceptar para intentarlo de nuevo.</translation>
    </message>
    <message>
        <source>The server closed the connection before answering the login.</source>
        <translation>El servidor cerró la conexión antes de responder al inicio de sesión.</translation>
    </message>
    <message>
        <source>Please, press Accept to try again in a moment.</source>
        <translation>Por favor, pulse Aceptar para intentarlo de nuevo en un momento.</translation>
    </message>
    <message>
        <source>These folders of the deleted test could not be marked as a deleted test&apos;s, so a test may take them for its own later: %1. Please, check that the disk is not full.</source>
        <translation>Estas carpetas del test borrado no se han podido marcar como de un test borrado, así que más adelante un test podría tomarlas como suyas: %1. Por favor, compruebe que el disco no está lleno.</translation>
    </message>
    <message>
        <source>The folder of the test &quot;%1&quot; (code %2) had an old name of the test: it has been renamed, with its scanned tests and results, to %3</source>
        <translation>La carpeta del test &quot;%1&quot; (código %2) tenía un nombre antiguo del test: se ha renombrado, con sus tests escaneados y sus resultados, a %3</translation>
    </message>
    <message>
        <source>Scanned tests or results of the test &quot;%1&quot; (code %2) are in %3, under an old name of the test. The test&apos;s own folder is %4</source>
        <translation>Hay tests escaneados o resultados del test &quot;%1&quot; (código %2) en %3, con un nombre antiguo del test. La carpeta propia del test es %4</translation>
    </message>
    <message>
        <source>Scanned tests or results of the code %2 are in %3, which nothing shows to be the folder of the test &quot;%1&quot;: it may be a deleted test&apos;s. It is left as it is. The test&apos;s own folder is %4</source>
        <translation>Hay tests escaneados o resultados del código %2 en %3, y nada indica que sea la carpeta del test &quot;%1&quot;: puede ser la de un test borrado. Se deja tal como está. La carpeta propia del test es %4</translation>
    </message>
    <message>
        <source>The test code &quot;%1&quot; cannot name a folder: a test code holds digits only.</source>
        <translation>El código de test &quot;%1&quot; no puede dar nombre a una carpeta: un código de test solo lleva dígitos.</translation>
    </message>
    <message>
        <source>Scanned tests or results of a deleted test that had the code %2 were in the folder of the test &quot;%1&quot;: they have been moved to %3, apart from it.</source>
        <translation>Había tests escaneados o resultados de un test borrado que tenía el código %2 en la carpeta del test &quot;%1&quot;: se han movido a %3, aparte de él.</translation>
    </message>
    <message>
        <source>%1 is not a test folder&apos;s record as this program writes it (it may be a link or a pipe): it was neither read nor changed.</source>
        <translation>%1 no es un registro de carpeta de test tal como lo escribe este programa (puede ser un enlace o una tubería): no se ha leído ni cambiado.</translation>
    </message>
</context>
</TS>
