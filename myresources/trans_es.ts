<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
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
</TS>
