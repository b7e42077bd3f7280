<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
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
</context>
</TS>
