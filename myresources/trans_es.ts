<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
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
        <source>The answer keys could not be sent to the server. Please, check the connection and save them again.</source>
        <translation>No se han podido enviar las claves de respuestas al servidor. Por favor, compruebe la conexión y vuelva a guardarlas.</translation>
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
</TS>
