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
</context>
</TS>
