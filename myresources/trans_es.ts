<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>open_csv_delimiters</name>
    <message>
        <source>There are ID numbers with more than 8 digits. They have been trimmed to 8 digits. Please, verify the ID numbers in the table.</source>
        <translation>Hay números de ID con más de 8 dígitos. Se han recortado a 8 dígitos. Por favor, compruebe los números de ID de la tabla.</translation>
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
        <translation>Abrir fichero .csv con nombres</translation>
    </message>
    <message>
        <source>Excel Files (*.csv )</source>
        <translation>Ficheros Excel (*.csv )</translation>
    </message>
    <message>
        <source>Try again.</source>
        <translation>Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Error when opening the file</source>
        <translation>Error al abrir el fichero</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Guardar fichero</translation>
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
        <translation>Error al abrir el fichero. Por favor, ¡inténtelo de nuevo!</translation>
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
        <translation>Error al elegir el nombre del fichero. Por favor, ¡inténtelo de nuevo!</translation>
    </message>
    <message>
        <source>The file %1 could not be written; no further file was written.</source>
        <translation>No se pudo escribir el fichero %1; no se ha escrito ningún fichero más.</translation>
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
  importar de excel (.csv): importa los datos de un fichero excel .csv. Es preferible separar los campos con el carácter ;. Una fila por persona. El fichero debe tener los 7 campos en el orden correcto (nombre, apellidos, ID, código, grupo, fecha y correo) aunque su examen no los necesite todos. Los campos que no se usen pueden quedar vacíos. Los 3 primeros campos (nombre, apellidos e ID) deben estar rellenos para todas las personas.</translation>
    </message>
    <message>
        <source>
  export to excel (.csv): It is used to export the table content to an excel text file .csv. The character used to separate the fields is: ; character</source>
        <translation>
  exportar a excel (.csv): exporta el contenido de la tabla a un fichero de texto excel .csv. Los campos se separan con el carácter ;</translation>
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
        <source>The list could not be sent to the server: the connection is not open. The editor stays open with your changes; you can export them to a .csv file and import them again once you are signed in.</source>
        <translation>No se pudo enviar la lista al servidor: la conexión no está abierta. El editor sigue abierto con sus cambios; puede exportarlos a un fichero .csv e importarlos de nuevo cuando haya iniciado sesión.</translation>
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
        <translation>Vista previa del fichero:</translation>
    </message>
</context>
</TS>
