<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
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
        <translation type="unfinished"></translation>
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
        <translation>núm qualitatico:</translation>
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
        <translation>Edit. Result.</translation>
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
        <translation type="unfinished"></translation>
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
    <name>correction_results</name>
    <message>
        <source>Pass</source>
        <translation>Apto</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>No apto</translation>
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
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Zoom &amp;In (25%)</source>
        <translation>Zoom &amp;In (25%)</translation>
    </message>
    <message>
        <source>Ctrl++</source>
        <translation>Ctrl++</translation>
    </message>
    <message>
        <source>Zoom &amp;Out (25%)</source>
        <translation>Zoom &amp;Out (25%)</translation>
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
        <translation>Título Info 1</translation>
    </message>
    <message>
        <source>Title Field 2</source>
        <translation>Título Info 2</translation>
    </message>
    <message>
        <source>Title Field 3</source>
        <translation>Título Info 3</translation>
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
</context>
<context>
    <name>QObject</name>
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
</context>
<context>
    <name>VentanaPrincipal</name>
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
        <translation>Abrir fichero de resultados</translation>
    </message>
    <message>
        <source>Combin&amp;e</source>
        <translation>Combi&amp;nar</translation>
    </message>
    <message>
        <source>Combine result files</source>
        <translation>Combinar ficheros de resultados</translation>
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
        <translation>Combinar ficheros de resultados 
en un único fichero </translation>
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
    <message>
        <source>Do you want to continue?</source>
        <translation>¿Desea continuar?</translation>
    </message>
    <message>
        <source>&lt;p&gt;You will find all the information of Scorvo in the web page. Read the user&apos;s manual at: &lt;/p&gt;</source>
        <translation>&lt;p&gt;Encontrará toda la información de Scorvo en la página web. Lea el manual de usuario en: &lt;/p&gt;</translation>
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
        <translation>Se va a borrar el fichero.</translation>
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
        <translation>Guardar la plantilla como imagen</translation>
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
        <source>The results folder already holds the results of this test. Correcting again replaces them.</source>
        <translation>La carpeta de resultados ya contiene los resultados de este test. Corregir de nuevo los sustituye.</translation>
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
</context>
</TS>
