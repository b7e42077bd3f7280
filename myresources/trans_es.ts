<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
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
</context>
<context>
    <name>correction_results</name>
    <message>
        <source>Some rows of the result file are cut short: the answers missing from them count as blank. Please, check these sheets:
%1</source>
        <translation>Algunas filas del archivo de resultados están cortadas: las respuestas que les faltan cuentan como en blanco. Por favor, revise estas hojas:
%1</translation>
    </message>
</context>
</TS>
