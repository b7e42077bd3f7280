<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>answer_key_use</name>
    <message>
        <source>This test has no code and no group on its sheets, so it takes no answer key.</source>
        <translation>This test has no code and no group on its sheets, so it takes no answer key.</translation>
    </message>
    <message>
        <source>Its sheets are read when they are corrected, but never marked.</source>
        <translation>Its sheets are read when they are corrected, but never marked.</translation>
    </message>
    <message>
        <source>The test is saved without code and group.</source>
        <translation>The test is saved without code and group.</translation>
    </message>
    <message>
        <source>To have the sheets marked, edit the test, tick &quot;PERMUTATION ID -&gt;&quot;, print its sheets again and set an answer key for every code and group with &quot;Set perms&quot;.</source>
        <translation>To have the sheets marked, edit the test, tick &quot;PERMUTATION ID -&gt;&quot;, print its sheets again and set an answer key for every code and group with &quot;Set perms&quot;.</translation>
    </message>
    <message>
        <source>The sheets were read, but not marked.</source>
        <translation>The sheets were read, but not marked.</translation>
    </message>
</context>
<context>
    <name>ClientConnection</name>
    <message>
        <source>The connection was refused by the peer. Make sure the Chat server is running, and check that the host name and port settings are correct.</source>
        <translation>The connection was refused by the peer. Make sure the Chat server is running, and check that the host name and port settings are correct.</translation>
    </message>
    <message>
        <source>Remote Host closed Error. Please check the internet connection.</source>
        <translation>Remote Host closed Error. Please check the internet connection.</translation>
    </message>
    <message>
        <source>The host was not found. Please check the host name and port settings.</source>
        <translation>The host was not found. Please check the host name and port settings.</translation>
    </message>
    <message>
        <source>The following error occurred: %1.</source>
        <translation>The following error occurred: %1.</translation>
    </message>
    <message>
        <source>Chat Client</source>
        <translation>Chat Client</translation>
    </message>
</context>
<context>
    <name>combine_results</name>
    <message>
        <source>Could not open the input file. Please, select a correct one!!
 Error in file: </source>
        <translation>Could not open the input file. Please, select a correct one!!
 Error in file: </translation>
    </message>
    <message>
        <source>Could not  find the file type. Please, select a correct one!!
 Error in file: </source>
        <translation>Could not  find the file type. Please, select a correct one!!
 Error in file: </translation>
    </message>
    <message>
        <source>File code doesn&apos;t match the test code. Please, select a correct result file!!
 Error in file: </source>
        <translation>File code doesn&apos;t match the test code. Please, select a correct result file!!
 Error in file: </translation>
    </message>
    <message>
        <source>The number of questions of the selected file doesn&apos;t match the selected test number of questions. Please, select a correct result file!!
 Error in file: </source>
        <translation>The number of questions of the selected file doesn&apos;t match the selected test number of questions. Please, select a correct result file!!
 Error in file: </translation>
    </message>
    <message>
        <source>Choose one file .qz to combine</source>
        <translation>Choose one file .qz to combine</translation>
    </message>
    <message>
        <source>ScorVO results (*.qz)</source>
        <translation>ScorVO results (*.qz)</translation>
    </message>
    <message>
        <source>Choose a file inside the folder</source>
        <translation>Choose a file inside the folder</translation>
    </message>
    <message>
        <source>Output file is empty. Please, select one !!</source>
        <translation>Output file is empty. Please, select one !!</translation>
    </message>
    <message>
        <source>Please, select at least 2 input files to merge!!</source>
        <translation>Please, select at least 2 input files to merge!!</translation>
    </message>
    <message>
        <source>The output file is one of the input files. Please, select another output file!!
 Error in file: </source>
        <translation>The output file is one of the input files. Please, select another output file!!
 Error in file: </translation>
    </message>
    <message>
        <source>Could not open the output file. Please, check that you have permissions to write in the selected folder, and try again!!</source>
        <translation>Could not open the output file. Please, check that you have permissions to write in the selected folder, and try again!!</translation>
    </message>
    <message>
        <source>Keep one row per sheet</source>
        <translation>Keep one row per sheet</translation>
    </message>
    <message>
        <source>Keep all rows</source>
        <translation>Keep all rows</translation>
    </message>
    <message numerus="yes">
        <source>Files combined, but %n corrected image(s), box file(s) or identity file(s) could not be copied to the output folder.</source>
        <translation>
            <numerusform>Files combined, but %n corrected image, box file or identity file could not be copied to the output folder.</numerusform>
            <numerusform>Files combined, but %n corrected images, box files or identity files could not be copied to the output folder.</numerusform>
        </translation>
    </message>
    <message>
        <source>Files correctly combined!!!</source>
        <translation>Files correctly combined!!!</translation>
    </message>
    <message>
        <source>Files combined, but some corrected images do not show the answers of their rows.</source>
        <translation>Files combined, but some corrected images do not show the answers of their rows.</translation>
    </message>
    <message>
        <source>The questions and subjects of the selected file don&apos;t match those of the selected survey, so its answers would fall under other headings. Please, select a correct result file!!
 Error in file: </source>
        <translation>The questions and subjects of the selected file don&apos;t match those of the selected survey, so its answers would fall under other headings. Please, select a correct result file!!
 Error in file: </translation>
    </message>
    <message>
        <source>The answer boxes per subject of the selected file don&apos;t match those of the selected survey. Please, select a correct result file!!
 Error in file: </source>
        <translation>The answer boxes per subject of the selected file don&apos;t match those of the selected survey. Please, select a correct result file!!
 Error in file: </translation>
    </message>
    <message>
        <source>%1 is a link, a folder or a device, not a result file: the files were not combined and nothing was written. Please, select another output file!!</source>
        <translation>%1 is a link, a folder or a device, not a result file: the files were not combined and nothing was written. Please, select another output file!!</translation>
    </message>
    <message>
        <source>The disk is full: the files were not combined and nothing was written. Please, free some space on the disk of the output folder, or select another folder, and try again!!</source>
        <translation>The disk is full: the files were not combined and nothing was written. Please, free some space on the disk of the output folder, or select another folder, and try again!!</translation>
    </message>
    <message numerus="yes">
        <source>%n sheet(s) are kept under a file name of their own, since other files already had their name: </source>
        <translation>
            <numerusform>%n sheet is kept under a file name of its own, since other files already had its name: </numerusform>
            <numerusform>%n sheets are kept under a file name of their own, since other files already had their name: </numerusform>
        </translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>code</source>
        <translation>code</translation>
    </message>
    <message>
        <source>group</source>
        <translation>group</translation>
    </message>
    <message>
        <source>answer %1</source>
        <translation>answer %1</translation>
    </message>
    <message>
        <source>blank</source>
        <translation>blank</translation>
    </message>
    <message>
        <source>ID from file %1</source>
        <translation>ID from file %1</translation>
    </message>
    <message>
        <source>code from file %1</source>
        <translation>code from file %1</translation>
    </message>
    <message>
        <source>group from file %1</source>
        <translation>group from file %1</translation>
    </message>
    <message>
        <source>answer %1 from file %2</source>
        <translation>answer %1 from file %2</translation>
    </message>
    <message>
        <source>%1 in file %2</source>
        <translation>%1 in file %2</translation>
    </message>
    <message>
        <source> (by hand)</source>
        <translation> (by hand)</translation>
    </message>
    <message>
        <source> (as read)</source>
        <translation> (as read)</translation>
    </message>
    <message>
        <source>%1 (asked next)</source>
        <translation>%1 (asked next)</translation>
    </message>
    <message>
        <source>%1 (the row of file %2)</source>
        <translation>%1 (the row of file %2)</translation>
    </message>
    <message>
        <source>%1 (the row of file %2, with %3)</source>
        <translation>%1 (the row of file %2, with %3)</translation>
    </message>
    <message>
        <source>%1 (%2; keeps %3)</source>
        <translation>%1 (%2; keeps %3)</translation>
    </message>
    <message>
        <source>The same pupil on two scans: scanned again?</source>
        <translation>The same pupil on two scans: scanned again?</translation>
    </message>
    <message>
        <source>File %1: %2, modified %3</source>
        <translation>File %1: %2, modified %3</translation>
    </message>
    <message>
        <source>Keep one row per pupil: one row of each sheet and of each pupil.</source>
        <translation>Keep one row per pupil: one row of each sheet and of each pupil.</translation>
    </message>
    <message>
        <source>Keep one row per pupil</source>
        <translation>Keep one row per pupil</translation>
    </message>
    <message>
        <source>Keep one row per sheet: one row of each sheet, and a row of each scan of a pupil on several scans.</source>
        <translation>Keep one row per sheet: one row of each sheet, and a row of each scan of a pupil on several scans.</translation>
    </message>
    <message>
        <source>Keep one row per sheet: one row of each sheet.</source>
        <translation>Keep one row per sheet: one row of each sheet.</translation>
    </message>
    <message>
        <source>Keep all rows: every row of every file.</source>
        <translation>Keep all rows: every row of every file.</translation>
    </message>
    <message>
        <source>Which file&apos;s values does its one row keep? Or keep all its rows, each as its file holds it?</source>
        <translation>Which file&apos;s values does its one row keep? Or keep all its rows, each as its file holds it?</translation>
    </message>
    <message>
        <source>Values of file %1</source>
        <translation>Values of file %1</translation>
    </message>
    <message>
        <source>Keep all its rows</source>
        <translation>Keep all its rows</translation>
    </message>
    <message numerus="yes">
        <source>%n sheet(s) are the same scan in more than one file (the same scanned file, or the same name with the same complete ID or the same corrected image). For each of them, &quot;Keep one row per sheet&quot; keeps the row and corrected image from the last file that corrected the sheet by hand (or from the last file, if none did), adds the hand corrections made in the other files to that row and rings the corrected answers on its image: </source>
        <translation>
            <numerusform>%n sheet is the same scan in more than one file (the same scanned file, or the same name with the same complete ID or the same corrected image). &quot;Keep one row per sheet&quot; keeps its row and corrected image from the last file that corrected it by hand (or from the last file, if none did), adds the hand corrections made in the other files to that row and rings the corrected answers on its image: </numerusform>
            <numerusform>%n sheets are the same scan in more than one file (the same scanned file, or the same name with the same complete ID or the same corrected image). For each of them, &quot;Keep one row per sheet&quot; keeps the row and corrected image from the last file that corrected the sheet by hand (or from the last file, if none did), adds the hand corrections made in the other files to that row and rings the corrected answers on its image: </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pupil(s) have the same complete ID, code and group on different scans. For each of them, &quot;Keep one row per pupil&quot; keeps a row that was corrected by hand rather than one as it was read (or the row from the last file, if none was corrected): </source>
        <translation>
            <numerusform>%n pupil has the same complete ID, code and group on different scans. &quot;Keep one row per pupil&quot; keeps a row of the pupil that was corrected by hand rather than one as it was read (or the row from the last file, if none was corrected): </numerusform>
            <numerusform>%n pupils have the same complete ID, code and group on different scans. For each of them, &quot;Keep one row per pupil&quot; keeps a row that was corrected by hand rather than one as it was read (or the row from the last file, if none was corrected): </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sheet name(s) are held by different scans: each row kept of them keeps a file name of its own.</source>
        <translation>
            <numerusform>%n sheet name is held by different scans: each row kept of it keeps a file name of its own.</numerusform>
            <numerusform>%n sheet names are held by different scans: each row kept of them keeps a file name of its own.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sheet(s) keep answers in the combined file that their corrected image does not show, because the box file is missing or does not fit the test, or the image could not be read or written: </source>
        <translation>
            <numerusform>%n sheet keeps answers in the combined file that its corrected image does not show, because the box file is missing or does not fit the test, or the image could not be read or written: </numerusform>
            <numerusform>%n sheets keep answers in the combined file that their corrected image does not show, because the box file is missing or does not fit the test, or the image could not be read or written: </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hand correction(s) made in other files were carried over to the rows kept.</source>
        <translation>
            <numerusform>%n hand correction made in other files was carried over to the rows kept.</numerusform>
            <numerusform>%n hand corrections made in other files were carried over to the rows kept.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pupil(s) are on more than one row of the combined file, with the same complete ID, code and group: </source>
        <translation>
            <numerusform>%n pupil is on more than one row of the combined file, with the same complete ID, code and group: </numerusform>
            <numerusform>%n pupils are on more than one row of the combined file, with the same complete ID, code and group: </numerusform>
        </translation>
    </message>
    <message>
        <source> (a hand correction or another version&apos;s reading)</source>
        <translation> (a hand correction or another version&apos;s reading)</translation>
    </message>
    <message numerus="yes">
        <source>%n of them differ, in a file graded before sheets kept their scan&apos;s fingerprint, by a hand correction or another version&apos;s reading; each is asked, and keeps the reading its fingerprint tells unless you choose otherwise: </source>
        <translation>
            <numerusform>%n of them differs, in a file graded before sheets kept their scan&apos;s fingerprint, by a hand correction or another version&apos;s reading; it is asked, and keeps the reading its fingerprint tells unless you choose otherwise: </numerusform>
            <numerusform>%n of them differ, in a file graded before sheets kept their scan&apos;s fingerprint, by a hand correction or another version&apos;s reading; each is asked, and keeps the reading its fingerprint tells unless you choose otherwise: </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sheet(s) hold different values in different files: corrected differently by hand, a hand correction or another version&apos;s reading in a file graded before sheets kept their scan&apos;s fingerprint, or IDs that differ in a digit (as when an identity file was copied from another sheet). Keeping one row of them asks for each which file&apos;s values it keeps, or keeps all its rows: </source>
        <translation>
            <numerusform>%n sheet holds different values in different files: corrected differently by hand, a hand correction or another version&apos;s reading in a file graded before sheets kept their scan&apos;s fingerprint, or IDs that differ in a digit (as when an identity file was copied from another sheet). Keeping one row of it asks which file&apos;s values it keeps, or keeps all its rows: </numerusform>
            <numerusform>%n sheets hold different values in different files: corrected differently by hand, a hand correction or another version&apos;s reading in a file graded before sheets kept their scan&apos;s fingerprint, or IDs that differ in a digit (as when an identity file was copied from another sheet). Keeping one row of them asks for each which file&apos;s values it keeps, or keeps all its rows: </numerusform>
        </translation>
    </message>
    <message>
        <source>%1, asked next</source>
        <translation>%1, asked next</translation>
    </message>
    <message>
        <source>%1, with %2</source>
        <translation>%1, with %2</translation>
    </message>
    <message>
        <source>It adds every hand correction made on the pupil&apos;s other scans to that row, rings the corrected answers on its image, and asks where two of them differ.</source>
        <translation>It adds every hand correction made on the pupil&apos;s other scans to that row, rings the corrected answers on its image, and asks where two of them differ.</translation>
    </message>
    <message numerus="yes">
        <source>%n pupil(s) are on more than one sheet of one file (the same paper scanned twice, or an ID misread), never a pupil scanned again: every choice keeps all their rows: </source>
        <translation>
            <numerusform>%n pupil is on more than one sheet of one file (the same paper scanned twice, or an ID misread), never a pupil scanned again: every choice keeps all their rows: </numerusform>
            <numerusform>%n pupils are on more than one sheet of one file (the same paper scanned twice, or an ID misread), never a pupil scanned again: every choice keeps all their rows: </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pair(s) of sheets of different files, at least one of each pair with an ID read in part, agree in every digit read of their IDs, and may be one pupil scanned again. An ID read in part never makes one pupil, so every choice keeps each sheet on a row of its own: </source>
        <translation>
            <numerusform>%n pair of sheets of different files, at least one of the two with an ID read in part, agrees in every digit read of their IDs, and may be one pupil scanned again. An ID read in part never makes one pupil, so every choice keeps each sheet on a row of its own: </numerusform>
            <numerusform>%n pairs of sheets of different files, at least one of each pair with an ID read in part, agree in every digit read of their IDs, and each may be one pupil scanned again. An ID read in part never makes one pupil, so every choice keeps each sheet on a row of its own: </numerusform>
        </translation>
    </message>
    <message>
        <source>the pupil %1</source>
        <translation>the pupil %1</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>Sheet %1 of %2: %3 holds different values in different files:</source>
        <translation>Sheet %1 of %2: %3 holds different values in different files:</translation>
    </message>
    <message>
        <source>The same for all remaining sheets</source>
        <translation>The same for all remaining sheets</translation>
    </message>
    <message numerus="yes">
        <source>%n pupil(s) are on more than one row of the combined file, from more than one sheet of one file (the same paper scanned twice, or an ID misread): </source>
        <translation>
            <numerusform>%n pupil is on more than one row of the combined file, from more than one sheet of one file (the same paper scanned twice, or an ID misread): </numerusform>
            <numerusform>%n pupils are on more than one row of the combined file, from more than one sheet of one file (the same paper scanned twice, or an ID misread): </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pair(s) of sheets of different files, at least one of each pair with an ID read in part, are kept on rows of their own, and may be one pupil: their IDs agree in every digit read: </source>
        <translation>
            <numerusform>%n pair of sheets of different files, at least one of the two with an ID read in part, is kept on rows of its own, and may be one pupil: their IDs agree in every digit read: </numerusform>
            <numerusform>%n pairs of sheets of different files, at least one of each pair with an ID read in part, are kept on rows of their own, and each may be one pupil: their IDs agree in every digit read: </numerusform>
        </translation>
    </message>
    <message>
        <source>The files were not combined: %1</source>
        <translation>The files were not combined: %1</translation>
    </message>
    <message>
        <source>The files were not combined and nothing was written: another correction is writing in %1 right now: %2. Please, combine them again once that correction has ended.</source>
        <translation>The files were not combined and nothing was written: another correction is writing in %1 right now: %2. Please, combine them again once that correction has ended.</translation>
    </message>
</context>
<context>
    <name>combine_resultsDLG</name>
    <message>
        <source>Combine Results</source>
        <translation>Combine Results</translation>
    </message>
    <message>
        <source>Test Code:</source>
        <translation>Test Code:</translation>
    </message>
    <message>
        <source>Number .qz files to combine:</source>
        <translation>Number .qz files to combine:</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>Select output file</source>
        <translation>Select output file</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Remove input file 1</source>
        <translation>Remove input file 1</translation>
    </message>
    <message>
        <source>Input file 1</source>
        <translation>Input file 1</translation>
    </message>
    <message>
        <source>Remove input file 2</source>
        <translation>Remove input file 2</translation>
    </message>
    <message>
        <source>Input file 2</source>
        <translation>Input file 2</translation>
    </message>
    <message>
        <source>Remove input file 3</source>
        <translation>Remove input file 3</translation>
    </message>
    <message>
        <source>Input file 3</source>
        <translation>Input file 3</translation>
    </message>
    <message>
        <source>Remove input file 4</source>
        <translation>Remove input file 4</translation>
    </message>
    <message>
        <source>Input file 4</source>
        <translation>Input file 4</translation>
    </message>
    <message>
        <source>Remove input file 5</source>
        <translation>Remove input file 5</translation>
    </message>
    <message>
        <source>Input file 5</source>
        <translation>Input file 5</translation>
    </message>
    <message>
        <source>Remove input file 6</source>
        <translation>Remove input file 6</translation>
    </message>
    <message>
        <source>Input file 6</source>
        <translation>Input file 6</translation>
    </message>
    <message>
        <source>Remove input file 7</source>
        <translation>Remove input file 7</translation>
    </message>
    <message>
        <source>Input file 7</source>
        <translation>Input file 7</translation>
    </message>
    <message>
        <source>Remove input file 8</source>
        <translation>Remove input file 8</translation>
    </message>
    <message>
        <source>Input file 8</source>
        <translation>Input file 8</translation>
    </message>
    <message>
        <source>Remove input file 9</source>
        <translation>Remove input file 9</translation>
    </message>
    <message>
        <source>Input file 9</source>
        <translation>Input file 9</translation>
    </message>
    <message>
        <source>Remove input file 10</source>
        <translation>Remove input file 10</translation>
    </message>
    <message>
        <source>Input file 10</source>
        <translation>Input file 10</translation>
    </message>
</context>
<context>
    <name>corr_log_DLG</name>
    <message>
        <source>Scorvo Correction Summary</source>
        <translation>Scorvo Correction Summary</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Corrected Tests:</source>
        <translation>Corrected Tests:</translation>
    </message>
    <message>
        <source>Skipped images:</source>
        <translation>Skipped images:</translation>
    </message>
    <message>
        <source>num_corrected</source>
        <translation>num_corrected</translation>
    </message>
    <message>
        <source>num_skipped</source>
        <translation>num_skipped</translation>
    </message>
    <message>
        <source>file name</source>
        <translation>file name</translation>
    </message>
    <message>
        <source>Image display</source>
        <translation>Image display</translation>
    </message>
    <message>
        <source>reason</source>
        <translation>reason</translation>
    </message>
</context>
<context>
    <name>corr_res_DLG</name>
    <message>
        <source>Scorvo Correction Results</source>
        <translation>Scorvo Correction Results</translation>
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
        <translation>Code</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>Path_exam</source>
        <translation>Path_exam</translation>
    </message>
    <message>
        <source>Correct</source>
        <translation>Correct</translation>
    </message>
    <message>
        <source>Wrong</source>
        <translation>Wrong</translation>
    </message>
    <message>
        <source>Blank</source>
        <translation>Blank</translation>
    </message>
    <message>
        <source>Display Marks in tests</source>
        <translation>Display Marks in tests</translation>
    </message>
    <message>
        <source>Export all results to text (.csv)</source>
        <translation>Export all results to text (.csv)</translation>
    </message>
    <message>
        <source>Export to spreadsheet (.csv)</source>
        <translation>Export to spreadsheet (.csv)</translation>
    </message>
    <message>
        <source>Recompute Marks</source>
        <translation>Recompute Marks</translation>
    </message>
    <message>
        <source>Punctuation</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Decimals</source>
        <translation>Decimals</translation>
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
        <translation>Correct ans score</translation>
    </message>
    <message>
        <source>Wrong ans deduct</source>
        <translation>Wrong ans deduct</translation>
    </message>
    <message>
        <source>Blank answer deduct </source>
        <translation>Blank answer deduct </translation>
    </message>
    <message>
        <source>Recompute</source>
        <translation>Recompute</translation>
    </message>
    <message>
        <source>Threshold mark pass/fail</source>
        <translation>Threshold mark pass/fail</translation>
    </message>
    <message>
        <source>Text for approved:</source>
        <translation>Text for passed:</translation>
    </message>
    <message>
        <source>Text for failed:</source>
        <translation>Text for failed:</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Correspondence</source>
        <translation>Correspondence</translation>
    </message>
    <message>
        <source>Numeric</source>
        <translation>Numeric</translation>
    </message>
    <message>
        <source>max mark:</source>
        <translation>Max. mark:</translation>
    </message>
    <message>
        <source>Qualitative (Letters)</source>
        <translation>Qualitative (Letters)</translation>
    </message>
    <message>
        <source>num. qualitative:</source>
        <translation>num. qualitative:</translation>
    </message>
    <message>
        <source>Discard questions</source>
        <translation>Discard questions</translation>
    </message>
    <message>
        <source>Permutation:</source>
        <translation>Permutation:</translation>
    </message>
    <message>
        <source>Code | Group</source>
        <translation>Code | Group</translation>
    </message>
    <message>
        <source>Questions
to evaluate</source>
        <translation>Questions
to evaluate</translation>
    </message>
    <message>
        <source>Questions
to discard</source>
        <translation>Questions
to discard</translation>
    </message>
    <message>
        <source>Recompute results</source>
        <translation>Recompute results</translation>
    </message>
    <message>
        <source>Edit Results</source>
        <translation>Edit Results</translation>
    </message>
    <message>
        <source>Edit results</source>
        <translation>Edit results</translation>
    </message>
    <message>
        <source>Modify result </source>
        <translation>Modify result </translation>
    </message>
    <message>
        <source>Question:</source>
        <translation>Question:</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Subject:</translation>
    </message>
    <message>
        <source>result:</source>
        <translation>result:</translation>
    </message>
    <message>
        <source>Modify ID:</source>
        <translation>Modify ID:</translation>
    </message>
    <message>
        <source>Modify Code:</source>
        <translation>Modify Code:</translation>
    </message>
    <message>
        <source>Modify Group:</source>
        <translation>Modify Group:</translation>
    </message>
    <message>
        <source>Apply!</source>
        <translation>Apply!</translation>
    </message>
    <message>
        <source>Edition History</source>
        <translation>Edition History</translation>
    </message>
    <message>
        <source>Manage Alerts</source>
        <translation>Manage Alerts</translation>
    </message>
    <message>
        <source>Show Alerts</source>
        <translation>Show Alerts</translation>
    </message>
    <message>
        <source>Go To</source>
        <translation>Go To</translation>
    </message>
    <message>
        <source>first alert</source>
        <translation>first alert</translation>
    </message>
    <message>
        <source>last alert</source>
        <translation>last alert</translation>
    </message>
    <message>
        <source>Export all corrected exams to images</source>
        <translation>Export all corrected exams to images</translation>
    </message>
    <message>
        <source>Export tests (images)</source>
        <translation>Export tests (images)</translation>
    </message>
    <message>
        <source>Show menu</source>
        <translation>Show menu</translation>
    </message>
    <message>
        <source>Display correction info</source>
        <translation>Display correction info</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Show overall results</source>
        <translation>Show overall results</translation>
    </message>
    <message>
        <source>Show permutations</source>
        <translation>Show permutations</translation>
    </message>
    <message>
        <source>Show all permutations together</source>
        <translation>Show all permutations together</translation>
    </message>
    <message>
        <source>Numerical correction </source>
        <translation>Numerical correction </translation>
    </message>
    <message>
        <source>Results ordered by suject</source>
        <translation>Results ordered by subject</translation>
    </message>
    <message>
        <source>Detected answers</source>
        <translation>Detected answers</translation>
    </message>
    <message>
        <source>Use Not answered questions (NC)</source>
        <translation>Use Not answered questions (NC)</translation>
    </message>
    <message>
        <source>Export the current result image</source>
        <translation>Export the current result image</translation>
    </message>
    <message>
        <source>Export this result image</source>
        <translation>Export this result image</translation>
    </message>
    <message>
        <source>Export all the available result images</source>
        <translation>Export all the available result images</translation>
    </message>
    <message>
        <source>Export all result images</source>
        <translation>Export all result images</translation>
    </message>
    <message>
        <source>Export the statistics to a text file (.csv)</source>
        <translation>Export the statistics to a text file (.csv)</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>correction_log</name>
    <message>
        <source>Correction information saved in file: </source>
        <translation>Correction information saved in file: </translation>
    </message>
    <message>
        <source>Find in this file all the files corrected and skipped!!!</source>
        <translation>Find in this file all the files corrected and skipped!!!</translation>
    </message>
    <message>
        <source>Tests corrected!!!</source>
        <translation>Tests corrected!!!</translation>
    </message>
    <message>
        <source>Could not save correction_info in the output folder. Please, check that you ahve enough space in the disc!!!</source>
        <translation>Could not save correction_info in the output folder. Please, check that you ahve enough space in the disc!!!</translation>
    </message>
</context>
<context>
    <name>correction_results</name>
    <message>
        <source>%1 is not a result file but a pipe, a device or a folder (or a link to one): it was not opened.</source>
        <translation>%1 is not a result file but a pipe, a device or a folder (or a link to one): it was not opened.</translation>
    </message>
    <message>
        <source>%1 is larger than any result file (over %2 MB): it was not opened.</source>
        <translation>%1 is larger than any result file (over %2 MB): it was not opened.</translation>
    </message>
    <message>
        <source>%1 is a link, a folder or a device, not a result file: the changes were not saved in its place. Please, move it out of the results folder and open the results again!!</source>
        <translation>%1 is a link, a folder or a device, not a result file: the changes were not saved in its place. Please, move it out of the results folder and open the results again!!</translation>
    </message>
    <message>
        <source>The disk is full: the changes were not saved and the result file is as it was. Please, free some space on the disk of the results folder!!
 Error in file: </source>
        <translation>The disk is full: the changes were not saved and the result file is as it was. Please, free some space on the disk of the results folder!!
 Error in file: </translation>
    </message>
    <message>
        <source>Question </source>
        <translation>Question </translation>
    </message>
    <message>
        <source>Subjects </source>
        <translation>Subjects </translation>
    </message>
    <message>
        <source>Subject: </source>
        <translation>Subject: </translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Subject</translation>
    </message>
    <message>
        <source>Overall results:    Number of exams:    </source>
        <translation>Overall results:    Number of exams:    </translation>
    </message>
    <message>
        <source>Approved</source>
        <translation>Approved</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>Fail</translation>
    </message>
    <message>
        <source>Overall results:    Number of tests:    </source>
        <translation>Overall results:    Number of tests:    </translation>
    </message>
    <message>
        <source>(%1 with an answer key)</source>
        <translation>(%1 with an answer key)</translation>
    </message>
    <message>
        <source>       Percentage tests approved &gt;= </source>
        <translation>       Percentage tests approved &gt;= </translation>
    </message>
    <message>
        <source>NUMERIC RESULTS:</source>
        <translation>NUMERIC RESULTS:</translation>
    </message>
    <message>
        <source>Overall results:</source>
        <translation>Overall results:</translation>
    </message>
    <message>
        <source>Number of tests:    </source>
        <translation>Number of tests:    </translation>
    </message>
    <message>
        <source>Detailed marks:</source>
        <translation>Detailed marks:</translation>
    </message>
    <message>
        <source>Permutation mark: </source>
        <translation>Permutation mark: </translation>
    </message>
    <message>
        <source>Code </source>
        <translation>Code </translation>
    </message>
    <message>
        <source>Group: </source>
        <translation>Group: </translation>
    </message>
    <message>
        <source>Number of tests:</source>
        <translation>Number of tests:</translation>
    </message>
    <message>
        <source>Overall mark permutation: code </source>
        <translation>Overall mark permutation: code </translation>
    </message>
    <message>
        <source>    group: 0</source>
        <translation>    group: 0</translation>
    </message>
    <message>
        <source>    group: </source>
        <translation>    group: </translation>
    </message>
    <message>
        <source>   Number of tests: </source>
        <translation>   Number of tests: </translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>correct</source>
        <translation>correct</translation>
    </message>
    <message>
        <source>wrong</source>
        <translation>wrong</translation>
    </message>
    <message>
        <source>blank</source>
        <translation>blank</translation>
    </message>
    <message>
        <source>Marks per question: 
</source>
        <translation>Marks per question: 
</translation>
    </message>
    <message>
        <source>Permutation code:  </source>
        <translation>Permutation code:  </translation>
    </message>
    <message>
        <source>   Permutation group: 0</source>
        <translation>   Permutation group: 0</translation>
    </message>
    <message>
        <source>   Permutation group: </source>
        <translation>   Permutation group: </translation>
    </message>
    <message>
        <source>Permutation num_exams: </source>
        <translation>Permutation number of tests: </translation>
    </message>
    <message>
        <source>Tests without code or group</source>
        <translation>Tests without code or group</translation>
    </message>
    <message>
        <source>Permutation-&gt;</source>
        <translation>Permutation-&gt;</translation>
    </message>
    <message>
        <source>Code: </source>
        <translation>Code: </translation>
    </message>
    <message>
        <source>Group: 0</source>
        <translation>Group: 0</translation>
    </message>
    <message>
        <source>Question: </source>
        <translation>Question: </translation>
    </message>
    <message>
        <source>Overall results taking into account all the permutations!!</source>
        <translation>Overall results taking into account all the permutations!!</translation>
    </message>
    <message>
        <source>


SELECTED BOX RESULTS</source>
        <translation>


SELECTED BOX RESULTS</translation>
    </message>
    <message>
        <source>

Used not answered questions (NC)
</source>
        <translation>

Used not answered questions (NC)
</translation>
    </message>
    <message>
        <source>

Results without (NC)
</source>
        <translation>

Results without (NC)
</translation>
    </message>
    <message>
        <source>Overall results taking into account all the permutations without NC!!!</source>
        <translation>Overall results taking into account all the permutations without NC!!!</translation>
    </message>
    <message>
        <source>CodE: </source>
        <translation>Code: </translation>
    </message>
    <message>
        <source>  GrOUp: </source>
        <translation>  Group: </translation>
    </message>
    <message>
        <source>  -&gt;  Questions evaluated: </source>
        <translation>  -&gt;  Questions evaluated: </translation>
    </message>
    <message>
        <source>     Questions discarded: </source>
        <translation>     Questions discarded: </translation>
    </message>
    <message>
        <source>Exam Code: </source>
        <translation>Exam Code: </translation>
    </message>
    <message>
        <source>Threshold mark pass/fail: </source>
        <translation>Threshold mark pass/fail: </translation>
    </message>
    <message>
        <source>Questions discarded for each permutation:</source>
        <translation>Questions discarded for each permutation:</translation>
    </message>
    <message>
        <source>The statistics page could not be drawn: there is not enough memory for an image of %1 x %2 pixels.</source>
        <translation>The statistics page could not be drawn: there is not enough memory for an image of %1 x %2 pixels.</translation>
    </message>
    <message>
        <source>Statistics page</source>
        <translation>Statistics page</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg)</source>
        <translation>Images (*.png *.jpg)</translation>
    </message>
    <message>
        <source>The image could not be written:
</source>
        <translation>The image could not be written:
</translation>
    </message>
    <message>
        <source>Result successfully exported!!!</source>
        <translation>Result successfully exported!!!</translation>
    </message>
    <message>
        <source>Exporting Statistics!!!</source>
        <translation>Exporting Statistics!!!</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>All results successfully exported!!!</source>
        <translation>All results successfully exported!!!</translation>
    </message>
    <message>
        <source>Unable to open .csv file. Please, select a new one!!!</source>
        <translation>Unable to open .csv file. Please, select a new one!!!</translation>
    </message>
    <message>
        <source>The .csv file could not be written. Please, select a new one!!!</source>
        <translation>The .csv file could not be written. Please, select a new one!!!</translation>
    </message>
    <message>
        <source>Results successfully exported to .csv file!!!</source>
        <translation>Results successfully exported to .csv file!!!</translation>
    </message>
    <message>
        <source>Pass</source>
        <translation>Pass</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>Wrong: </source>
        <translation>Wrong: </translation>
    </message>
    <message>
        <source>Blank: </source>
        <translation>Blank: </translation>
    </message>
    <message>
        <source>Correct: </source>
        <translation>Correct: </translation>
    </message>
    <message>
        <source>Mark: </source>
        <translation>Mark: </translation>
    </message>
    <message>
        <source>Number questions evaluated: </source>
        <translation>Number questions evaluated: </translation>
    </message>
    <message>
        <source>   Number questions discarded: </source>
        <translation>   Number questions discarded: </translation>
    </message>
    <message>
        <source>Number questions analyzed: </source>
        <translation>Number questions analyzed: </translation>
    </message>
    <message>
        <source>   Number subject analyzed: </source>
        <translation>   Number subject analyzed: </translation>
    </message>
    <message>
        <source>Code and Group does not match with any permutation defined</source>
        <translation>Code and Group does not match with any permutation defined</translation>
    </message>
    <message>
        <source>The corrected image of this test cannot be read:
%1</source>
        <translation>The corrected image of this test cannot be read:
%1</translation>
    </message>
    <message>
        <source>question %1</source>
        <translation>question %1</translation>
    </message>
    <message>
        <source>question %1 subject %2</source>
        <translation>question %1 subject %2</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>code</source>
        <translation>code</translation>
    </message>
    <message>
        <source>group</source>
        <translation>group</translation>
    </message>
    <message>
        <source>The export shows this window&apos;s table, which differs from the result file in %1 on %2.</source>
        <translation>The export shows this window&apos;s table, which differs from the result file in %1 on %2.</translation>
    </message>
    <message>
        <source>The statistics are counted from this window&apos;s table, which differs from the result file in %1 on %2.</source>
        <translation>The statistics are counted from this window&apos;s table, which differs from the result file in %1 on %2.</translation>
    </message>
    <message>
        <source>The export shows this window&apos;s table, which differs from the result file.</source>
        <translation>The export shows this window&apos;s table, which differs from the result file.</translation>
    </message>
    <message>
        <source>The statistics are counted from this window&apos;s table, which differs from the result file.</source>
        <translation>The statistics are counted from this window&apos;s table, which differs from the result file.</translation>
    </message>
    <message numerus="yes">
        <source>%n cell(s) of ID, code, group or answers</source>
        <translation>
            <numerusform>%n cell of ID, code, group or answers</numerusform>
            <numerusform>%n cells of ID, code, group or answers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sheet(s)</source>
        <translation>
            <numerusform>%n sheet</numerusform>
            <numerusform>%n sheets</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The table holds %n sheet(s) that the result file does not.</source>
        <translation>
            <numerusform>The table holds %n sheet that the result file does not.</numerusform>
            <numerusform>The table holds %n sheets that the result file does not.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The result file holds %n sheet(s) that the table does not.</source>
        <translation>
            <numerusform>The result file holds %n sheet that the table does not.</numerusform>
            <numerusform>The result file holds %n sheets that the table does not.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n change(s) made in this window are not saved in the result file: the edit history names them as not saved.</source>
        <translation>
            <numerusform>%n change made in this window is not saved in the result file: the edit history names it as not saved.</numerusform>
            <numerusform>%n changes made in this window are not saved in the result file: the edit history names them as not saved.</numerusform>
        </translation>
    </message>
    <message>
        <source>The result file was changed elsewhere since this window read it: the table does not hold the changes made there.</source>
        <translation>The result file was changed elsewhere since this window read it: the table does not hold the changes made there.</translation>
    </message>
    <message>
        <source>%1 %2: %3 → %4 modified</source>
        <translation>%1 %2: %3 → %4 modified</translation>
    </message>
    <message>
        <source>The corrected image is not in the folder of the result file, so the change was not drawn on it.
 Error in file: </source>
        <translation>The corrected image is not in the folder of the result file, so the change was not drawn on it.
 Error in file: </translation>
    </message>
    <message>
        <source>The corrected image could not be written, so it does not show the change. Please, check that the folder exists and that there is enough space in the disc.
 Error in file: </source>
        <translation>The corrected image could not be written, so it does not show the change. Please, check that the folder exists and that there is enough space in the disc.
 Error in file: </translation>
    </message>
    <message>
        <source>The new ID must be made of the digits 0 to 9 and &quot;?&quot;, at most 8 of them.</source>
        <translation>The new ID must be made of the digits 0 to 9 and &quot;?&quot;, at most 8 of them.</translation>
    </message>
    <message>
        <source>The new code must be one digit from 0 to 9 or &quot;?&quot;.</source>
        <translation>The new code must be one digit from 0 to 9 or &quot;?&quot;.</translation>
    </message>
    <message>
        <source>The new group must be made of the digits 0 to 9 and &quot;?&quot;, at most 2 of them.</source>
        <translation>The new group must be made of the digits 0 to 9 and &quot;?&quot;, at most 2 of them.</translation>
    </message>
    <message>
        <source>The corrected image of this test cannot be read, so its answers cannot be changed.</source>
        <translation>The corrected image of this test cannot be read, so its answers cannot be changed.</translation>
    </message>
    <message>
        <source>There are no alerts!</source>
        <translation>There are no alerts!</translation>
    </message>
    <message>
        <source>There are </source>
        <translation>There are </translation>
    </message>
    <message>
        <source> alerts, distributed in </source>
        <translation> alerts, distributed in </translation>
    </message>
    <message>
        <source> tests.</source>
        <translation> tests.</translation>
    </message>
    <message>
        <source>Choose a folder to save the images in</source>
        <translation>Choose a folder to save the images in</translation>
    </message>
    <message>
        <source>Exporting results!!!</source>
        <translation>Exporting results!!!</translation>
    </message>
    <message>
        <source>These corrected images cannot be read:
%1</source>
        <translation>These corrected images cannot be read:
%1</translation>
    </message>
    <message>
        <source>These files could not be written; please, check that the folder exists and that there is enough space in the disc:
%1</source>
        <translation>These files could not be written; please, check that the folder exists and that there is enough space in the disc:
%1</translation>
    </message>
    <message>
        <source>Some corrected tests were not exported.</source>
        <translation>Some corrected tests were not exported.</translation>
    </message>
    <message>
        <source>Corrected tests successfully exported!!!</source>
        <translation>Corrected tests successfully exported!!!</translation>
    </message>
    <message>
        <source>NaME</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>SurnaME</source>
        <translation>Surname</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>Pass/Fail</source>
        <translation>Pass/Fail</translation>
    </message>
    <message>
        <source>Test Path</source>
        <translation>Test Path</translation>
    </message>
    <message>
        <source>Correct Answers</source>
        <translation>Correct Answers</translation>
    </message>
    <message>
        <source>Wrong Answers</source>
        <translation>Wrong Answers</translation>
    </message>
    <message>
        <source>Blank Answers</source>
        <translation>Blank Answers</translation>
    </message>
    <message>
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Pass mark</source>
        <translation>Pass mark</translation>
    </message>
    <message>
        <source>New ID</source>
        <translation>New ID</translation>
    </message>
    <message>
        <source>New code</source>
        <translation>New code</translation>
    </message>
    <message>
        <source>New group</source>
        <translation>New group</translation>
    </message>
    <message>
        <source>Alerts</source>
        <translation>Alerts</translation>
    </message>
    <message>
        <source>Marks of group %1</source>
        <translation>Marks of group %1</translation>
    </message>
    <message>
        <source>Text of group %1</source>
        <translation>Text of group %1</translation>
    </message>
    <message>
        <source>Add to group %1</source>
        <translation>Add to group %1</translation>
    </message>
    <message>
        <source>Remove from group %1</source>
        <translation>Remove from group %1</translation>
    </message>
    <message>
        <source>Could not open the input file. Please, select a correct one!!
 Error in file: </source>
        <translation>Could not open the input file. Please, select a correct one!!
 Error in file: </translation>
    </message>
    <message>
        <source>Could not  find the file type. Please, select a correct one!!
 Error in file: </source>
        <translation>Could not  find the file type. Please, select a correct one!!
 Error in file: </translation>
    </message>
    <message>
        <source>The result file could not be written. Please, check that the folder exists and that there is enough space in the disc.
 Error in file: </source>
        <translation>The result file could not be written. Please, check that the folder exists and that there is enough space in the disc.
 Error in file: </translation>
    </message>
    <message>
        <source>Some rows of the result file are cut short: the answers missing from them count as blank. Please, check these sheets:
%1</source>
        <translation>Some rows of the result file are cut short: the answers missing from them count as blank. Please, check these sheets:
%1</translation>
    </message>
    <message>
        <source>This result file was written for a test of %1 questions with the code %2, but the test has %3 questions with the code %4. The file is opened read-only, so that nothing in it is lost: no change can be made.</source>
        <translation>This result file was written for a test of %1 questions with the code %2, but the test has %3 questions with the code %4. The file is opened read-only, so that nothing in it is lost: no change can be made.</translation>
    </message>
    <message>
        <source>This result file was written for a survey of %1 questions and %2 subjects with the code %3, but the survey has %4 questions and %5 subjects with the code %6. The file is opened read-only, so that nothing in it is lost: no change can be made.</source>
        <translation>This result file was written for a survey of %1 questions and %2 subjects with the code %3, but the survey has %4 questions and %5 subjects with the code %6. The file is opened read-only, so that nothing in it is lost: no change can be made.</translation>
    </message>
    <message>
        <source>This result file was not written for the test with the code %1 as it is now: its code or its answer columns differ. The file is opened read-only, so that nothing in it is lost: no change can be made.</source>
        <translation>This result file was not written for the test with the code %1 as it is now: its code or its answer columns differ. The file is opened read-only, so that nothing in it is lost: no change can be made.</translation>
    </message>
    <message>
        <source>The test&apos;s answer keys were not made for this file, so no mark is shown and the results cannot be exported to a spreadsheet.</source>
        <translation>The test&apos;s answer keys were not made for this file, so no mark is shown and the results cannot be exported to a spreadsheet.</translation>
    </message>
    <message>
        <source>The test&apos;s answer keys were not made for this result file: it shows no mark and exports none.</source>
        <translation>The test&apos;s answer keys were not made for this result file: it shows no mark and exports none.</translation>
    </message>
    <message>
        <source>This result file was written for a survey of %1 answer boxes per subject, but the survey has %2. The file is opened read-only, so that nothing in it is lost: no change can be made.</source>
        <translation>This result file was written for a survey of %1 answer boxes per subject, but the survey has %2. The file is opened read-only, so that nothing in it is lost: no change can be made.</translation>
    </message>
    <message>
        <source>The result file or its folder cannot be changed: you have no right to change them, or they are locked or read-only. The changes were not saved and the result file is as it was.
 Error in file: </source>
        <translation>The result file or its folder cannot be changed: you have no right to change them, or they are locked or read-only. The changes were not saved and the result file is as it was.
 Error in file: </translation>
    </message>
    <message>
        <source>The changes could not be saved. Close the results and lose them?</source>
        <translation>The changes could not be saved. Close the results and lose them?</translation>
    </message>
    <message>
        <source>The corrected images, box files and identity files of its sheets are beside it: it can be opened and corrected, and the &quot;Combine&quot; command brings its changes back into %1.</source>
        <translation>The corrected images, box files and identity files of its sheets are beside it: it can be opened and corrected, and the &quot;Combine&quot; command brings its changes back into %1.</translation>
    </message>
    <message>
        <source>The files of these sheets could not be brought beside it, so it shows no picture of them:
%1</source>
        <translation>The files of these sheets could not be brought beside it, so it shows no picture of them:
%1</translation>
    </message>
    <message>
        <source>The result file %1 is read-only. The results are opened read-only, so that the file stays as it is: no change can be made.</source>
        <translation>The result file %1 is read-only. The results are opened read-only, so that the file stays as it is: no change can be made.</translation>
    </message>
    <message>
        <source>The folder of the result file %1 cannot be changed: you may only read it, or it is locked or on a read-only disk. The results are opened read-only: no change can be made.</source>
        <translation>The folder of the result file %1 cannot be changed: you may only read it, or it is locked or on a read-only disk. The results are opened read-only: no change can be made.</translation>
    </message>
    <message>
        <source>The results in %1 were changed elsewhere since this window read them (by another correction, another copy of the program or another person): this window&apos;s table was not saved over them. Read the results again, dropping the changes of this window that were not saved, or save this window&apos;s table under another name?</source>
        <translation>The results in %1 were changed elsewhere since this window read them (by another correction, another copy of the program or another person): this window&apos;s table was not saved over them. Read the results again, dropping the changes of this window that were not saved, or save this window&apos;s table under another name?</translation>
    </message>
    <message>
        <source>Read the results again</source>
        <translation>Read the results again</translation>
    </message>
    <message>
        <source>Save under another name</source>
        <translation>Save under another name</translation>
    </message>
    <message>
        <source>The results were read again from the result file as another writer left it: the table shows what the file holds now, and each change above, saved or not, stands only where the file still holds it.</source>
        <translation>The results were read again from the result file as another writer left it: the table shows what the file holds now, and each change above, saved or not, stands only where the file still holds it.</translation>
    </message>
    <message>
        <source>Save this window&apos;s results under another name</source>
        <translation>Save this window&apos;s results under another name</translation>
    </message>
    <message>
        <source>Result files (*.qz)</source>
        <translation>Result files (*.qz)</translation>
    </message>
    <message>
        <source>This window&apos;s results were not saved: %1 is the result file that was changed elsewhere. Please, choose another name.</source>
        <translation>This window&apos;s results were not saved: %1 is the result file that was changed elsewhere. Please, choose another name.</translation>
    </message>
    <message>
        <source>This window&apos;s results, with the changes above, are saved in %1.</source>
        <translation>This window&apos;s results, with the changes above, are saved in %1.</translation>
    </message>
    <message>
        <source>This window&apos;s results are saved in %1. The window now shows the results in %2 as they are.</source>
        <translation>This window&apos;s results are saved in %1. The window now shows the results in %2 as they are.</translation>
    </message>
    <message>
        <source>%1 %2: %3 → %4 not saved: the result file keeps %3</source>
        <translation>%1 %2: %3 → %4 not saved: the result file keeps %3</translation>
    </message>
    <message>
        <source>%1 %2: %3 → %4 not saved: the result file was changed elsewhere</source>
        <translation>%1 %2: %3 → %4 not saved: the result file was changed elsewhere</translation>
    </message>
    <message>
        <source>This window&apos;s changes were not saved</source>
        <translation>This window&apos;s changes were not saved</translation>
    </message>
    <message>
        <source>This window&apos;s results were not saved in %1</source>
        <translation>This window&apos;s results were not saved in %1</translation>
    </message>
    <message>
        <source>%1: another correction is writing in %2 right now: %3. This window keeps its changes; they are saved with the next change, or when the window is closed, once that correction has ended.</source>
        <translation>%1: another correction is writing in %2 right now: %3. This window keeps its changes; they are saved with the next change, or when the window is closed, once that correction has ended.</translation>
    </message>
</context>
<context>
    <name>csv_import_dialog</name>
    <message>
        <source>Some characters of this file are not UTF-8 (lines %1). Each of them has been read as a Western European (Windows) character. Please, verify those rows in the table.</source>
        <translation>Some characters of this file are not UTF-8 (lines %1). Each of them has been read as a Western European (Windows) character. Please, verify those rows in the table.</translation>
    </message>
</context>
<context>
    <name>definition_forms</name>
    <message>
        <source>Add logo</source>
        <translation>Add logo</translation>
    </message>
    <message>
        <source>Remove logo</source>
        <translation>Remove logo</translation>
    </message>
    <message>
        <source>Choose logo image</source>
        <translation>Choose logo image</translation>
    </message>
    <message>
        <source>Image Files (*.png *.jpg *.bmp *.gif *.jpeg)</source>
        <translation>Image Files (*.png *.jpg *.bmp *.gif *.jpeg)</translation>
    </message>
    <message>
        <source>%1 could not be read as a PNG, JPEG or BMP image, so it was not added to the logos.</source>
        <translation>%1 could not be read as a PNG, JPEG or BMP image, so it was not added to the logos.</translation>
    </message>
    <message>
        <source>The logo could not be written to %1.</source>
        <translation>The logo could not be written to %1.</translation>
    </message>
    <message>
        <source>Every test code from %1 to %2 is in use. Please, delete a test before you create another one.</source>
        <translation>Every test code from %1 to %2 is in use. Please, delete a test before you create another one.</translation>
    </message>
    <message>
        <source>Ups, this exam code is already in use. Please, change it!!</source>
        <translation>Ups, this exam code is already in use. Please, change it!!</translation>
    </message>
    <message>
        <source>Please, fill all the fields!!</source>
        <translation>Please, fill all the fields!!</translation>
    </message>
    <message>
        <source>The test name and the logo name can only hold letters of Western European languages. Please, change them!!</source>
        <translation>The test name and the logo name can only hold letters of Western European languages. Please, change them!!</translation>
    </message>
    <message>
        <source>The test could not be sent to the server, so it was not saved. Please, check the connection and try again.</source>
        <translation>The test could not be sent to the server, so it was not saved. Please, check the connection and try again.</translation>
    </message>
    <message>
        <source>These folders could not be created:</source>
        <translation>These folders could not be created:</translation>
    </message>
    <message>
        <source>You can put your scanned test in the following folder: </source>
        <translation>You can put your scanned test in the following folder: </translation>
    </message>
    <message>
        <source>Scanned tests or results of a deleted test that had the code %1 are in %2. They stay there, apart from this new test.</source>
        <translation>Scanned tests or results of a deleted test that had the code %1 are in %2. They stay there, apart from this new test.</translation>
    </message>
    <message>
        <source>A folder of the new test name exists already: %1. The scanned tests and results of this test stay in %2.</source>
        <translation>A folder of the new test name exists already: %1. The scanned tests and results of this test stay in %2.</translation>
    </message>
    <message>
        <source>The folder of this test could not be renamed. Its scanned tests and results stay in %1.</source>
        <translation>The folder of this test could not be renamed. Its scanned tests and results stay in %1.</translation>
    </message>
    <message>
        <source>The folder of this test, with its scanned tests and results, has moved to follow its new name: %1</source>
        <translation>The folder of this test, with its scanned tests and results, has moved to follow its new name: %1</translation>
    </message>
    <message>
        <source>This test was changed on the server after this form opened it, perhaps from another computer; the server keeps it now as &quot;%1&quot;.

Reload shows the test the server keeps now, in place of your changes here. Replace saves your test over it.</source>
        <translation>This test was changed on the server after this form opened it, perhaps from another computer; the server keeps it now as &quot;%1&quot;.

Reload shows the test the server keeps now, in place of your changes here. Replace saves your test over it.</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>The server did not give the test it keeps, so your test was not saved over it. Please, save it again in a moment.</source>
        <translation>The server did not give the test it keeps, so your test was not saved over it. Please, save it again in a moment.</translation>
    </message>
    <message>
        <source>These folders of a deleted test that had the code %1 could not be marked as a deleted test&apos;s, so a test may take them for its own later: %2. Please, check that the disk is not full.</source>
        <translation>These folders of a deleted test that had the code %1 could not be marked as a deleted test&apos;s, so a test may take them for its own later: %2. Please, check that the disk is not full.</translation>
    </message>
    <message>
        <source>The folder of this test, with its scanned tests and results, has moved to follow its new name: %1. Scanned tests or results of a deleted test that had that name are in %2, apart from this test.</source>
        <translation>The folder of this test, with its scanned tests and results, has moved to follow its new name: %1. Scanned tests or results of a deleted test that had that name are in %2, apart from this test.</translation>
    </message>
    <message>
        <source>The folder of this test could not note its new name. Should the server&apos;s answer to the rename not come back, its scanned tests and results stay in %1. Please, check that the disk is not full.</source>
        <translation>The folder of this test could not note its new name. Should the server&apos;s answer to the rename not come back, its scanned tests and results stay in %1. Please, check that the disk is not full.</translation>
    </message>
    <message>
        <source>Ups, this exam code is already in use: it belonged to a deleted test, and it is free again once you sign in again. Please, change it!!</source>
        <translation>Ups, this exam code is already in use: it belonged to a deleted test, and it is free again once you sign in again. Please, change it!!</translation>
    </message>
    <message>
        <source>The new test has not been saved: its form stays open with what you typed and comes back once you sign in again; then press Save in it.</source>
        <translation>The new test has not been saved: its form stays open with what you typed and comes back once you sign in again; then press Save in it.</translation>
    </message>
    <message>
        <source>The test &quot;%1&quot; has not been renamed to &quot;%2&quot;: its form stays open with what you typed and comes back once you sign in again; then press Save in it.</source>
        <translation>The test &quot;%1&quot; has not been renamed to &quot;%2&quot;: its form stays open with what you typed and comes back once you sign in again; then press Save in it.</translation>
    </message>
    <message>
        <source>The changes to the test &quot;%1&quot; have not been saved: its form stays open with them and comes back once you sign in again; then press Save in it.</source>
        <translation>The changes to the test &quot;%1&quot; have not been saved: its form stays open with them and comes back once you sign in again; then press Save in it.</translation>
    </message>
    <message>
        <source>You are not signed in to the server, so the test was not saved. Please, sign in again as &quot;%1&quot; in the main window, then press Save again: this form keeps what you typed.</source>
        <translation>You are not signed in to the server, so the test was not saved. Please, sign in again as &quot;%1&quot; in the main window, then press Save again: this form keeps what you typed.</translation>
    </message>
    <message>
        <source>This test belongs to &quot;%1&quot;, and &quot;%2&quot; is signed in now, so it was not saved. Please, log out, sign in as &quot;%1&quot; in the main window, then press Save again: this form keeps what you typed.</source>
        <translation>This test belongs to &quot;%1&quot;, and &quot;%2&quot; is signed in now, so it was not saved. Please, log out, sign in as &quot;%1&quot; in the main window, then press Save again: this form keeps what you typed.</translation>
    </message>
</context>
<context>
    <name>ImageViewer</name>
    <message>
        <source>Scorvo Viewer</source>
        <translation>Scorvo Viewer</translation>
    </message>
    <message>
        <source>About Image Viewer</source>
        <translation>About Image Viewer</translation>
    </message>
    <message>
        <source>&lt;p&gt;The ScorVO Image Viewer&lt;/b&gt;</source>
        <translation>&lt;p&gt;The ScorVO Image Viewer&lt;/b&gt;</translation>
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
        <translation>&amp;Normal Size</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>&amp;Fit to Window</source>
        <translation>&amp;Fit to Window</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>SCORVO -- USER SPACE --</source>
        <translation>SCORVO -- USER SPACE --</translation>
    </message>
    <message>
        <source>Abrir</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Nuevo</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Path corrected test</source>
        <translation>Path corrected test</translation>
    </message>
    <message>
        <source>Correct!!</source>
        <translation>Correct!!</translation>
    </message>
    <message>
        <source>Exams corrector</source>
        <translation>Exams corrector</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Path scanned tests</source>
        <translation>Path scanned tests</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>user:</source>
        <translation>user:</translation>
    </message>
    <message>
        <source>pass:</source>
        <translation>pass:</translation>
    </message>
    <message>
        <source>Create new test</source>
        <translation>Create new test</translation>
    </message>
    <message>
        <source>Edit Template</source>
        <translation>Edit Template</translation>
    </message>
    <message>
        <source>Edit test</source>
        <translation>Edit test</translation>
    </message>
    <message>
        <source>Correct Tests</source>
        <translation>Correct Tests</translation>
    </message>
    <message>
        <source>Correct</source>
        <translation>Correct</translation>
    </message>
    <message>
        <source>Set Permutations Solutions</source>
        <translation>Set Permutations Solutions</translation>
    </message>
    <message>
        <source>Set perms</source>
        <translation>Set perms</translation>
    </message>
    <message>
        <source>Analyze Results</source>
        <translation>Analyze Results</translation>
    </message>
    <message>
        <source>Analyze results</source>
        <translation>Analyze results</translation>
    </message>
    <message>
        <source>Server notice</source>
        <translation>Server notice</translation>
    </message>
    <message>
        <source>Send Image test</source>
        <translation>Send Image test</translation>
    </message>
    <message>
        <source>check connection</source>
        <translation>check connection</translation>
    </message>
    <message>
        <source>User: </source>
        <translation>User: </translation>
    </message>
    <message>
        <source>Test name: </source>
        <translation>Test name: </translation>
    </message>
    <message>
        <source>Test code: # </source>
        <translation>Test code: #</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>User Tests</source>
        <translation>User Tests</translation>
    </message>
    <message>
        <source>I am in my private PC. Remember user and password</source>
        <translation>I am in my private PC. Remember user and password</translation>
    </message>
</context>
<context>
    <name>myQtApp</name>
    <message>
        <source>This test was stored with %1 questions and %2 answers per question, which its answer sheet cannot hold. Do you want to save it with %3 questions and %4 answers?</source>
        <translation>This test was stored with %1 questions and %2 answers per question, which its answer sheet cannot hold. Do you want to save it with %3 questions and %4 answers?</translation>
    </message>
</context>
<context>
    <name>myQtAppDLG</name>
    <message>
        <source>SCORVO  -- Create/edit new test</source>
        <translation>SCORVO  -- Create/edit new test</translation>
    </message>
    <message>
        <source>Test configuration</source>
        <translation>Test configuration</translation>
    </message>
    <message>
        <source>Person ID title</source>
        <translation>Person ID title</translation>
    </message>
    <message>
        <source>Person and permutation identification</source>
        <translation>Person and permutation identification</translation>
    </message>
    <message>
        <source>Code title</source>
        <translation>Code title</translation>
    </message>
    <message>
        <source>Group title</source>
        <translation>Group title</translation>
    </message>
    <message>
        <source>Personalize titles</source>
        <translation>Personalize titles</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Number questions</source>
        <translation>Number questions</translation>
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
        <translation>PERMUTATION ID -&gt;</translation>
    </message>
    <message>
        <source>CoDe</source>
        <translation>CODE</translation>
    </message>
    <message>
        <source>GRouP</source>
        <translation>GROUP</translation>
    </message>
    <message>
        <source>Title Field 1</source>
        <translation>Title Field 1</translation>
    </message>
    <message>
        <source>Title Field 2</source>
        <translation>Title Field 2</translation>
    </message>
    <message>
        <source>Title Field 3</source>
        <translation>Title Field 3</translation>
    </message>
    <message>
        <source>Test Title</source>
        <translation>Test Title</translation>
    </message>
    <message>
        <source>NamE</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>SurnamE</source>
        <translation>Surname</translation>
    </message>
    <message>
        <source>DatE</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Test Statement</source>
        <translation>Test Statement</translation>
    </message>
    <message>
        <source>Insert logo</source>
        <translation>Insert logo</translation>
    </message>
    <message>
        <source>Correct file</source>
        <translation>Correct file</translation>
    </message>
    <message>
        <source>Big letters</source>
        <translation>Big letters</translation>
    </message>
    <message>
        <source>Number answers</source>
        <translation>Number answers</translation>
    </message>
    <message>
        <source>Test Name</source>
        <translation>Test Name</translation>
    </message>
    <message>
        <source>Test Code</source>
        <translation>Test Code</translation>
    </message>
    <message>
        <source>Personalize statement</source>
        <translation>Personalize statement</translation>
    </message>
    <message>
        <source>Personalize logo</source>
        <translation>Personalize logo</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Logo file</source>
        <translation>Logo file</translation>
    </message>
</context>
<context>
    <name>myQtAppDLG_encuesta</name>
    <message>
        <source>SCORVO  -- Create new test</source>
        <translation>SCORVO  -- Create new test</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Statement writing model</source>
        <translation>Statement writing model</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Standard model</source>
        <translation>Standard model</translation>
    </message>
    <message>
        <source>Standard model with 
correction file</source>
        <translation>Standard model with 
correction file</translation>
    </message>
</context>
<context>
    <name>open_csv_delimiters</name>
    <message>
        <source>There are ID numbers with more than 8 digits. They have been trimmed to 8 digits. Please, verify the ID numbers in the table.</source>
        <translation>There are ID numbers with more than 8 digits. They have been trimmed to 8 digits. Please, verify the ID numbers in the table.</translation>
    </message>
</context>
<context>
    <name>open_csv_delimiters_permutations</name>
    <message>
        <source>There are code or group numbers that didn't match the specifications. They have been corrected to standard code and group. Please, verify the table.</source>
        <translation>There are code or group numbers that didn't match the specifications. They have been corrected to standard code and group. Please, verify the table.</translation>
    </message>
    <message>
        <source>%1 rows lacked answers or held letters that this test does not use. Those answers have been set to A. Please, verify the table.</source>
        <translation>%1 rows lacked answers or held letters that this test does not use. Those answers have been set to A. Please, verify the table.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>file too large to be a scan</source>
        <translation>file too large to be a scan</translation>
    </message>
    <message>
        <source>not a regular file: a pipe, a device or a link to one</source>
        <translation>not a regular file: a pipe, a device or a link to one</translation>
    </message>
    <message>
        <source>NamE</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>SurnamE</source>
        <translation>Surname</translation>
    </message>
    <message>
        <source>DatE</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>CoDe</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>GRouP</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Test code: #</source>
        <translation>Test code: #</translation>
    </message>
    <message>
        <source>Powered by ScorVO</source>
        <translation>Powered by ScorVO</translation>
    </message>
    <message>
        <source>code</source>
        <translation>code</translation>
    </message>
    <message>
        <source>number of questions</source>
        <translation>number of questions</translation>
    </message>
    <message>
        <source>number of answers</source>
        <translation>number of answers</translation>
    </message>
    <message>
        <source>number of subjects</source>
        <translation>number of subjects</translation>
    </message>
    <message>
        <source>number of answer boxes</source>
        <translation>number of answer boxes</translation>
    </message>
    <message>
        <source>The test's %1 (%2) must be a number from %3 to %4.</source>
        <translation>The test's %1 (%2) must be a number from %3 to %4.</translation>
    </message>
    <message>
        <source>The test's record is incomplete: %1 fields.</source>
        <translation>The test's record is incomplete: %1 fields.</translation>
    </message>
    <message>
        <source>A survey of %1 questions holds at most %2 subjects, not %3.</source>
        <translation>A survey of %1 questions holds at most %2 subjects, not %3.</translation>
    </message>
    <message>
        <source>The test's record holds %1 fields, which do not match its %2 questions and %3 subjects.</source>
        <translation>The test's record holds %1 fields, which do not match its %2 questions and %3 subjects.</translation>
    </message>
    <message>
        <source>The results folder cannot be the folder of the scanned images, lie inside it or hold it.</source>
        <translation>The results folder cannot be the folder of the scanned images, lie inside it or hold it.</translation>
    </message>
    <message>
        <source>The annotated images of the results would be read as new scans and every sheet counted twice. Please, select another results folder!!!</source>
        <translation>The annotated images of the results would be read as new scans and every sheet counted twice. Please, select another results folder!!!</translation>
    </message>
    <message>
        <source>Some files of the folder are not read.</source>
        <translation>Some files of the folder are not read.</translation>
    </message>
    <message>
        <source>Only PNG, JPEG and BMP images are read: please, save the scans in one of these kinds. These files were not read:
%1</source>
        <translation>Only PNG, JPEG and BMP images are read: please, save the scans in one of these kinds. These files were not read:
%1</translation>
    </message>
    <message>
        <source>The survey has fewer subject captions than subjects.</source>
        <translation>The survey has fewer subject captions than subjects.</translation>
    </message>
    <message>
        <source>The answer sheet of this test cannot be drawn: check its numbers of questions and answers.</source>
        <translation>The answer sheet of this test cannot be drawn: check its numbers of questions and answers.</translation>
    </message>
    <message>
        <source>The test code %1 cannot be printed on an answer sheet (0 to %2).</source>
        <translation>The test code %1 cannot be printed on an answer sheet (0 to %2).</translation>
    </message>
    <message>
        <source>Some result files could not be written.</source>
        <translation>Some result files could not be written.</translation>
    </message>
    <message>
        <source>Please, check that the output folder exists and that you have enough space in the disc. These files were not written:
%1</source>
        <translation>Please, check that the output folder exists and that you have enough space in the disc. These files were not written:
%1</translation>
    </message>
    <message>
        <source>This test cannot be corrected.</source>
        <translation>This test cannot be corrected.</translation>
    </message>
    <message>
        <source>Couldn&apos;t open the input directory!!!</source>
        <translation>Couldn&apos;t open the input directory!!!</translation>
    </message>
    <message>
        <source>The input directory can&apos;t be openned!!!</source>
        <translation>The input directory can&apos;t be openned!!!</translation>
    </message>
    <message>
        <source>Please, select a correct path!!!.</source>
        <translation>Please, select a correct path!!!.</translation>
    </message>
    <message>
        <source>No test images found in the folder.</source>
        <translation>No test images found in the folder.</translation>
    </message>
    <message>
        <source>Please, select a correct path!!!</source>
        <translation>Please, select a correct path!!!</translation>
    </message>
    <message>
        <source>Errors while detecting the test images.</source>
        <translation>Errors while detecting the test images.</translation>
    </message>
    <message>
        <source>Maybe the images inside the input folder are not tests to correct, or there are some errors in the scanning process that produce miss detection of the circunference marks. But no tests corresponding to this folder have been found. Please, check that the folder contains test images. If so, check that the tests are correctly scanned and the circunference marks appear correctly in the corner of the images!!!</source>
        <translation>Maybe the images inside the input folder are not tests to correct, or there are some errors in the scanning process that produce miss detection of the circunference marks. But no tests corresponding to this folder have been found. Please, check that the folder contains test images. If so, check that the tests are correctly scanned and the circunference marks appear correctly in the corner of the images!!!</translation>
    </message>
    <message>
        <source>Maybe the images inside the input folder are not tests to correct, or there are some errors in the scanning process that produce miss detection of the circunference marks. But no tests corresponding to this template have been found. Please, check that the folder contains test images. If so, check that the tests are correctly scanned and the circunference marks appear correctly in the corner of the images!!!</source>
        <translation>Maybe the images inside the input folder are not tests to correct, or there are some errors in the scanning process that produce miss detection of the circunference marks. But no tests corresponding to this template have been found. Please, check that the folder contains test images. If so, check that the tests are correctly scanned and the circunference marks appear correctly in the corner of the images!!!</translation>
    </message>
    <message>
        <source>Test images inside the folder don&apos;t correspond to the selected test template!!!</source>
        <translation>Test images inside the folder don&apos;t correspond to the selected test template!!!</translation>
    </message>
    <message>
        <source>The test images inside the folder don&apos;t correspond to the selected test template!!!</source>
        <translation>The test images inside the folder don&apos;t correspond to the selected test template!!!</translation>
    </message>
    <message>
        <source>Please, select the correct test template to analyze, or a correct path for the exams!!!</source>
        <translation>Please, select the correct test template to analyze, or a correct path for the exams!!!</translation>
    </message>
    <message>
        <source>The folder holds sheets this program wrote, not scans.</source>
        <translation>The folder holds sheets this program wrote, not scans.</translation>
    </message>
    <message>
        <source>Corrected sheets and the sheets exported from the results window carry the marks read drawn on them, and they are not graded again. Please, choose the folder that holds the scanned tests!!!</source>
        <translation>Corrected sheets and the sheets exported from the results window carry the marks read drawn on them, and they are not graded again. Please, choose the folder that holds the scanned tests!!!</translation>
    </message>
    <message>
        <source>These images are sheets this program wrote, not scans, and they are not graded again:
%1</source>
        <translation>These images are sheets this program wrote, not scans, and they are not graded again:
%1</translation>
    </message>
    <message>
        <source>Tests corrected!!!</source>
        <translation>Tests corrected!!!</translation>
    </message>
    <message>
        <source>Press OK to see a summary of the results.</source>
        <translation>Press OK to see a summary of the results.</translation>
    </message>
    <message>
        <source>Correcting Tests!!!</source>
        <translation>Correcting Tests!!!</translation>
    </message>
    <message>
        <source>Cancel correction</source>
        <translation>Cancel correction</translation>
    </message>
    <message>
        <source>not a loadable image</source>
        <translation>not a loadable image</translation>
    </message>
    <message>
        <source>corner marks not found</source>
        <translation>corner marks not found</translation>
    </message>
    <message>
        <source>sheet of another test</source>
        <translation>sheet of another test</translation>
    </message>
    <message>
        <source>name holds a comma, a quote or a line break</source>
        <translation>name holds a comma, a quote or a line break</translation>
    </message>
    <message>
        <source>its row could not be written</source>
        <translation>its row could not be written</translation>
    </message>
    <message>
        <source>image too large</source>
        <translation>image too large</translation>
    </message>
    <message>
        <source>alignment doubtful</source>
        <translation>alignment doubtful</translation>
    </message>
    <message>
        <source>its name is not valid in the file-name encoding</source>
        <translation>its name is not valid in the file-name encoding</translation>
    </message>
    <message>
        <source>image too small to read</source>
        <translation>image too small to read</translation>
    </message>
    <message>
        <source>image too small to read: %1 x %2 pixels</source>
        <translation>image too small to read: %1 x %2 pixels</translation>
    </message>
    <message>
        <source>The folder of the scanned images holds %1, the result file of a correction: it is a results folder, not a folder of scans.</source>
        <translation>The folder of the scanned images holds %1, the result file of a correction: it is a results folder, not a folder of scans.</translation>
    </message>
    <message>
        <source>Its annotated images would be graded as new scans. Please, select the folder of the scanned images, or move that file out of it if it does hold your scans!!!</source>
        <translation>Its annotated images would be graded as new scans. Please, select the folder of the scanned images, or move that file out of it if it does hold your scans!!!</translation>
    </message>
    <message>
        <source>%1 is a link, a folder or a device, not a result file: the correction does not write in its place.</source>
        <translation>%1 is a link, a folder or a device, not a result file: the correction does not write in its place.</translation>
    </message>
    <message>
        <source>The new results were not written. Please, move it out of the results folder, or select another results folder!!!</source>
        <translation>The new results were not written. Please, move it out of the results folder, or select another results folder!!!</translation>
    </message>
    <message>
        <source>%1 is a link, a folder, a pipe or a device where the correction puts one of its files: the correction does not write in its place, and nothing of it was placed.</source>
        <translation>%1 is a link, a folder, a pipe or a device where the correction puts one of its files: the correction does not write in its place, and nothing of it was placed.</translation>
    </message>
    <message>
        <source>A correction was cut short while it put its results in %1, and what it left cannot be finished now: a file or folder there cannot be changed. The results are not read until it is finished. Please, check that you have the right to change the folder and its files, and open them again.</source>
        <translation>A correction was cut short while it put its results in %1, and what it left cannot be finished now: a file or folder there cannot be changed. The results are not read until it is finished. Please, check that you have the right to change the folder and its files, and open them again.</translation>
    </message>
    <message>
        <source>A correction is still writing its results in %1; open them again in a moment.</source>
        <translation>A correction is still writing its results in %1; open them again in a moment.</translation>
    </message>
    <message>
        <source>A correction was cut short while it put its results in %1, and the list of what it was putting in place, %2, cannot be read whole, so what it left cannot be finished. The results of test %3 there are not read until test %3 is corrected into this folder again.</source>
        <translation>A correction was cut short while it put its results in %1, and the list of what it was putting in place, %2, cannot be read whole, so what it left cannot be finished. The results of test %3 there are not read until test %3 is corrected into this folder again.</translation>
    </message>
    <message>
        <source>%1 stands where a correction of test %2 keeps the list of what it puts in place, and it cannot be read: it is a link, a pipe or a folder, or a file you have no right to read. The results of test %2 in %3 are not read until it is moved out of the folder or can be read.</source>
        <translation>%1 stands where a correction of test %2 keeps the list of what it puts in place, and it cannot be read: it is a link, a pipe or a folder, or a file you have no right to read. The results of test %2 in %3 are not read until it is moved out of the folder or can be read.</translation>
    </message>
    <message>
        <source>another correction</source>
        <translation>another correction</translation>
    </message>
    <message>
        <source>the correction of test %1 begun at %2 on the computer %3</source>
        <translation>the correction of test %1 begun at %2 on the computer %3</translation>
    </message>
    <message>
        <source>Another correction is writing in %1: %2. This correction waits a few seconds for it to end.</source>
        <translation>Another correction is writing in %1: %2. This correction waits a few seconds for it to end.</translation>
    </message>
    <message>
        <source>Another correction is writing in %1 right now: %2. This correction did not start, and nothing of it was written. Please, correct the tests again once that one has ended, or correct them into a folder of your own and put the two result files together with Combine: correcting again into that folder replaces its results.</source>
        <translation>Another correction is writing in %1 right now: %2. This correction did not start, and nothing of it was written. Please, correct the tests again once that one has ended, or correct them into a folder of your own and put the two result files together with Combine: correcting again into that folder replaces its results.</translation>
    </message>
    <message>
        <source>A correction cut short on %1 while it put its results in %2 was finished: its results are shown.</source>
        <translation>A correction cut short on %1 while it put its results in %2 was finished: its results are shown.</translation>
    </message>
    <message numerus="yes">
        <source>They hold %n correction(s) made by hand, on the sheets of: %1. Correcting again replaces them with what is read from the sheets.</source>
        <translation>
            <numerusform>They hold %n correction made by hand, on the sheets of: %1. Correcting again replaces it with what is read from the sheets.</numerusform>
            <numerusform>They hold %n corrections made by hand, on the sheets of: %1. Correcting again replaces them with what is read from the sheets.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>To keep them, grade the new sheets into a folder of their own, and put the two result files together with Combine.</source>
        <translation>
            <numerusform>To keep it, grade the new sheets into a folder of their own, and put the two result files together with Combine.</numerusform>
            <numerusform>To keep them, grade the new sheets into a folder of their own, and put the two result files together with Combine.</numerusform>
        </translation>
    </message>
    <message>
        <source>Another correction is writing its results in %1 right now: this correction did not start. Please, correct the tests again in a moment.</source>
        <translation>Another correction is writing its results in %1 right now: this correction did not start. Please, correct the tests again in a moment.</translation>
    </message>
    <message>
        <source>The correction was cancelled: the results that were in the folder are kept as they were, and nothing of this correction was written.</source>
        <translation>The correction was cancelled: the results that were in the folder are kept as they were, and nothing of this correction was written.</translation>
    </message>
    <message>
        <source>The results that were in the folder are kept as they were.</source>
        <translation>The results that were in the folder are kept as they were.</translation>
    </message>
    <message>
        <source>The results that were in the folder have been replaced by those of this correction.</source>
        <translation>The results that were in the folder have been replaced by those of this correction.</translation>
    </message>
    <message>
        <source>the files of an earlier correction under its name cannot be removed: they are kept</source>
        <translation>the files of an earlier correction under its name cannot be removed: they are kept</translation>
    </message>
    <message>
        <source>Corrected Tests: </source>
        <translation>Corrected Tests: </translation>
    </message>
    <message>
        <source>Skipped images: </source>
        <translation>Skipped images: </translation>
    </message>
    <message>
        <source>an annotated image this program wrote, not a scan</source>
        <translation>an annotated image this program wrote, not a scan</translation>
    </message>
    <message>
        <source>page number unreadable</source>
        <translation>page number unreadable</translation>
    </message>
    <message numerus="yes">
        <source>%n complete ID(s) on more than one sheet, %1 sheets in all (the same paper scanned twice, or an ID misread): </source>
        <translation>
            <numerusform>%n complete ID on more than one sheet, %1 sheets in all (the same paper scanned twice, or an ID misread): </numerusform>
            <numerusform>%n complete IDs on more than one sheet each, %1 sheets in all (the same paper scanned twice, or an ID misread): </numerusform>
        </translation>
    </message>
    <message>
        <source>the results of the correction could not be written: nothing of it was placed</source>
        <translation>the results of the correction could not be written: nothing of it was placed</translation>
    </message>
    <message>
        <source>Writing the results in the folder: the correction can no longer be cancelled.</source>
        <translation>Writing the results in the folder: the correction can no longer be cancelled.</translation>
    </message>
    <message>
        <source>The results of this correction could not be written: the disk is full.</source>
        <translation>The results of this correction could not be written: the disk is full.</translation>
    </message>
    <message>
        <source>Please, free some space on the disk of the results folder and correct the tests again.</source>
        <translation>Please, free some space on the disk of the results folder and correct the tests again.</translation>
    </message>
    <message>
        <source>The results of this correction could not be written: a file or folder cannot be changed.</source>
        <translation>The results of this correction could not be written: a file or folder cannot be changed.</translation>
    </message>
    <message>
        <source>Please, check that you have the right to change the results folder and its files, that none of them is locked or read-only, and correct the tests again.</source>
        <translation>Please, check that you have the right to change the results folder and its files, that none of them is locked or read-only, and correct the tests again.</translation>
    </message>
    <message>
        <source>Please, check that the output folder exists and that you have enough space in the disc.</source>
        <translation>Please, check that the output folder exists and that you have enough space in the disc.</translation>
    </message>
    <message>
        <source>These files were not written:
%1</source>
        <translation>These files were not written:
%1</translation>
    </message>
    <message>
        <source>The files of an earlier correction of these sheets cannot be removed:
%1</source>
        <translation>The files of an earlier correction of these sheets cannot be removed:
%1</translation>
    </message>
    <message>
        <source>Nothing of this correction was written.</source>
        <translation>Nothing of this correction was written.</translation>
    </message>
    <message>
        <source>No result file was written.</source>
        <translation>No result file was written.</translation>
    </message>
    <message>
        <source>The images set aside are listed in %1.</source>
        <translation>The images set aside are listed in %1.</translation>
    </message>
    <message numerus="yes">
        <source>The correction was cancelled: %n sheet(s) graded and kept.</source>
        <translation>
            <numerusform>The correction was cancelled: %n sheet graded and kept.</numerusform>
            <numerusform>The correction was cancelled: %n sheets graded and kept.</numerusform>
        </translation>
    </message>
    <message>
        <source>The correction was cancelled before any sheet was graded.</source>
        <translation>The correction was cancelled before any sheet was graded.</translation>
    </message>
    <message>
        <source>These images were not read: %1.</source>
        <translation>These images were not read: %1.</translation>
    </message>
    <message>
        <source>Their results are in %1.</source>
        <translation>Their results are in %1.</translation>
    </message>
    <message>
        <source>The sheets graded and those set aside are listed in %1.</source>
        <translation>The sheets graded and those set aside are listed in %1.</translation>
    </message>
    <message>
        <source>These images were not read: the cancel came before them.
%1</source>
        <translation>These images were not read: the cancel came before them.
%1</translation>
    </message>
    <message>
        <source>These images were read and set aside:
%1</source>
        <translation>These images were read and set aside:
%1</translation>
    </message>
    <message>
        <source>a correction of another account, whose lock file %1 this account cannot read (if no correction is running there, one was cut short and left it: the account that made it, or an administrator, may remove it)</source>
        <translation>a correction of another account, whose lock file %1 this account cannot read (if no correction is running there, one was cut short and left it: the account that made it, or an administrator, may remove it)</translation>
    </message>
    <message>
        <source>%1 is a link, a folder or a pipe where a correction keeps its hold on the folder, so nothing was written there. Please, move it out of the folder.</source>
        <translation>%1 is a link, a folder or a pipe where a correction keeps its hold on the folder, so nothing was written there. Please, move it out of the folder.</translation>
    </message>
    <message>
        <source>A correction of test %1 was cut short while it put its results in %2, and what it left cannot be finished now: %3 stands in the way or cannot be changed (the list of what it puts in place is %4). This correction did not start, and nothing of it was written. Please, move %3 out of the folder, or get the right to change it, and correct the tests again.</source>
        <translation>A correction of test %1 was cut short while it put its results in %2, and what it left cannot be finished now: %3 stands in the way or cannot be changed (the list of what it puts in place is %4). This correction did not start, and nothing of it was written. Please, move %3 out of the folder, or get the right to change it, and correct the tests again.</translation>
    </message>
    <message numerus="yes">
        <source>These results were written by another account, %1: correcting again replaces its %n row(s), and the pictures, box files and identity files of its sheets go with them. To keep them, correct these sheets into a folder of your own, and put the two result files together with Combine.</source>
        <translation>
            <numerusform>These results were written by another account, %1: correcting again replaces its %n row, and the pictures, box files and identity files of its sheets go with them. To keep them, correct these sheets into a folder of your own, and put the two result files together with Combine.</numerusform>
            <numerusform>These results were written by another account, %1: correcting again replaces its %n rows, and the pictures, box files and identity files of its sheets go with them. To keep them, correct these sheets into a folder of your own, and put the two result files together with Combine.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>set_name_DLG</name>
    <message>
        <source>SCORVO  -- Personalize tests for evaluated people</source>
        <translation>SCORVO  -- Personalize tests for evaluated people</translation>
    </message>
    <message>
        <source>Export to excel (.csv)</source>
        <translation>Export to excel (.csv)</translation>
    </message>
    <message>
        <source>Export personalized tests</source>
        <translation>Export personalized tests</translation>
    </message>
    <message>
        <source>Import from excel (.csv)</source>
        <translation>Import from excel (.csv)</translation>
    </message>
    <message>
        <source>Remove all rows</source>
        <translation>Remove all rows</translation>
    </message>
    <message>
        <source>Remove row</source>
        <translation>Remove row</translation>
    </message>
    <message>
        <source>People</source>
        <translation>People</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Surname</source>
        <translation>Surname</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>Mail</translation>
    </message>
    <message>
        <source>Sheet preview</source>
        <translation>Sheet preview</translation>
    </message>
    <message>
        <source>Print Name and surname</source>
        <translation>Print Name and surname</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Example: Maria | Garcia Lopez | 12345678 | 0 | 00 | 14 March 2025 | maria.garcia@example.org</source>
        <translation>Example: Maria | Garcia Lopez | 12345678 | 0 | 00 | 14 March 2025 | maria.garcia@example.org</translation>
    </message>
    <message>
        <source>Insert row</source>
        <translation>Insert row</translation>
    </message>
    <message>
        <source>Print ID</source>
        <translation>Print ID</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Print Code and Group</source>
        <translation>Print Code and Group</translation>
    </message>
    <message>
        <source>Print Date</source>
        <translation>Print Date</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>set_names</name>
    <message>
        <source>Sheet preview</source>
        <translation>Sheet preview</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Surname</source>
        <translation>Surname</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>Mail</translation>
    </message>
    <message>
        <source>Open .csv file with names</source>
        <translation>Open .csv file with names</translation>
    </message>
    <message>
        <source>Excel Files (*.csv )</source>
        <translation>Excel Files (*.csv )</translation>
    </message>
    <message>
        <source>Try again.</source>
        <translation>Try again.</translation>
    </message>
    <message>
        <source>Error when opening the file</source>
        <translation>Error when opening the file</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>excel .csv (*.csv)</source>
        <translation>excel .csv (*.csv)</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>SURNAME</source>
        <translation>SURNAME</translation>
    </message>
    <message>
        <source>CODE</source>
        <translation>CODE</translation>
    </message>
    <message>
        <source>GROUP</source>
        <translation>GROUP</translation>
    </message>
    <message>
        <source>DATE</source>
        <translation>DATE</translation>
    </message>
    <message>
        <source>MAIL</source>
        <translation>MAIL</translation>
    </message>
    <message>
        <source>Error when opening the file. Please try again!!!</source>
        <translation>Error when opening the file. Please try again!!!</translation>
    </message>
    <message>
        <source>Table successfully exported!!!</source>
        <translation>Table successfully exported!!!</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Error when selecting a filename. Please, try it again!!!</source>
        <translation>Error when selecting a filename. Please, try it again!!!</translation>
    </message>
    <message>
        <source>The file %1 could not be written; no further file was written.</source>
        <translation>The file %1 could not be written; no further file was written.</translation>
    </message>
    <message>
        <source>Tests exported successfully!!!</source>
        <translation>Tests exported successfully!!!</translation>
    </message>
    <message>
        <source>You are going to remove the content of the table.</source>
        <translation>You are going to remove the content of the table.</translation>
    </message>
    <message>
        <source>This step can not be undone. Do you want to continue?</source>
        <translation>This step can not be undone. Do you want to continue?</translation>
    </message>
    <message>
        <source>This form is devoted to insert the data of the people you are going to evaluate.
</source>
        <translation>This form is devoted to insert the data of the people you are going to evaluate.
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
The parameters to insert are: 
Name: text, 
Surname: text, 
ID (IDentification): 8 digits number, 
Code: 1 digit number, 
Group: 2 digits number, 
Date: text, 
Mail:text</translation>
    </message>
    <message>
        <source>

You have to insert at least Name, Surname and ID parameters.</source>
        <translation>

You have to insert at least Name, Surname and ID parameters.</translation>
    </message>
    <message>
        <source>
Example: Name: Maria, Surname: Garcia Lopez, ID: 12345678, Code: 0, Group: 00, Date: 14 March 2025, Mail: maria.garcia@example.org</source>
        <translation>
Example: Name: Maria, Surname: Garcia Lopez, ID: 12345678, Code: 0, Group: 00, Date: 14 March 2025, Mail: maria.garcia@example.org</translation>
    </message>
    <message>
        <source>

Buttons Functionality: 
  import from excel (.csv): It is used to import data from a .csv excel file. To separate the fields using character ; is preferable. One row per person data. File should present the 7 fields in correct order (Name, Surname, ID, Code, Group, date and mail) although your test doesn&apos;t need all them. Fields don&apos;t used can remain empty. First 3 fields: Name, Surname and ID must be filled for all users.</source>
        <translation>

Buttons Functionality: 
  import from excel (.csv): It is used to import data from a .csv excel file. To separate the fields using character ; is preferable. One row per person data. File should present the 7 fields in correct order (Name, Surname, ID, Code, Group, date and mail) although your test doesn&apos;t need all them. Fields don&apos;t used can remain empty. First 3 fields: Name, Surname and ID must be filled for all users.</translation>
    </message>
    <message>
        <source>
  export to excel (.csv): It is used to export the table content to an excel text file .csv. The character used to separate the fields is: ; character</source>
        <translation>
  export to excel (.csv): It is used to export the table content to an excel text file .csv. The character used to separate the fields is: ; character</translation>
    </message>
    <message>
        <source>
  Generate personalized tests (.csv): Since table data can be used to fill in the data fields for each user. This button allows to create a personalized test for each one of the evaluated people that appears in the table.</source>
        <translation>
  Generate personalized tests (.csv): Since table data can be used to fill in the data fields for each user. This button allows to create a personalized test for each one of the evaluated people that appears in the table.</translation>
    </message>
    <message>
        <source>Do you want to ignore it and save?</source>
        <translation>Do you want to ignore it and save?</translation>
    </message>
    <message>
        <source>Line %1, %2: %3</source>
        <translation>Line %1, %2: %3</translation>
    </message>
    <message>
        <source>These cells hold characters that the server cannot keep; each of them would be saved as &quot;?&quot;:

</source>
        <translation>These cells hold characters that the server cannot keep; each of them would be saved as &quot;?&quot;:

</translation>
    </message>
    <message>
        <source>Do you want to save them anyway?</source>
        <translation>Do you want to save them anyway?</translation>
    </message>
    <message>
        <source>The list is too long to be saved to the server in one piece. Please, shorten the longest texts or save fewer people.</source>
        <translation>The list is too long to be saved to the server in one piece. Please, shorten the longest texts or save fewer people.</translation>
    </message>
    <message>
        <source>The list could not be sent to the server. The editor stays open with your changes: if the connection was lost, sign in again, then save them again.</source>
        <translation>The list could not be sent to the server. The editor stays open with your changes: if the connection was lost, sign in again, then save them again.</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>Export personalized Tests!!!</source>
        <translation>Export personalized Tests!!!</translation>
    </message>
    <message>
        <source>Cancel correction</source>
        <translation>Cancel export</translation>
    </message>
    <message>
        <source>The server did not save the list: %1 The editor stays open with your changes.</source>
        <translation>The server did not save the list: %1 The editor stays open with your changes.</translation>
    </message>
    <message>
        <source>The server did not confirm that it saved the list. The editor stays open with your changes; save them again once the connection is back.</source>
        <translation>The server did not confirm that it saved the list. The editor stays open with your changes; save them again once the connection is back.</translation>
    </message>
    <message>
        <source>The list of people of this test was changed on the server after this editor opened it, perhaps from another computer.

Reload shows the list the server keeps now, in place of your changes here. Replace saves your list over it.</source>
        <translation>The list of people of this test was changed on the server after this editor opened it, perhaps from another computer.

Reload shows the list the server keeps now, in place of your changes here. Replace saves your list over it.</translation>
    </message>
    <message>
        <source>The server did not give the list it keeps, so your list was not saved over it. The editor stays open with your changes; save them again in a moment.</source>
        <translation>The server did not give the list it keeps, so your list was not saved over it. The editor stays open with your changes; save them again in a moment.</translation>
    </message>
    <message>
        <source>The list of people changed in the editor of the test &quot;%1&quot; has not been saved: the editor stays open with it and comes back once you sign in again; then press Save in it.</source>
        <translation>The list of people changed in the editor of the test &quot;%1&quot; has not been saved: the editor stays open with it and comes back once you sign in again; then press Save in it.</translation>
    </message>
    <message>
        <source>You are not signed in to the server, so the list was not saved. Please, sign in again as &quot;%1&quot; in the main window, then press Save again: the editor keeps your changes.</source>
        <translation>You are not signed in to the server, so the list was not saved. Please, sign in again as &quot;%1&quot; in the main window, then press Save again: the editor keeps your changes.</translation>
    </message>
    <message>
        <source>This list of people belongs to &quot;%1&quot;, and &quot;%2&quot; is signed in now, so it was not saved. Please, log out, sign in as &quot;%1&quot; in the main window, then press Save again: the editor keeps your changes.</source>
        <translation>This list of people belongs to &quot;%1&quot;, and &quot;%2&quot; is signed in now, so it was not saved. Please, log out, sign in as &quot;%1&quot; in the main window, then press Save again: the editor keeps your changes.</translation>
    </message>
</context>
<context>
    <name>set_perm_DLG</name>
    <message>
        <source>SCORVO  -- Set test results permutations</source>
        <translation>SCORVO  -- Set test results permutations</translation>
    </message>
    <message>
        <source>Export to excel (.csv)</source>
        <translation>Export to excel (.csv)</translation>
    </message>
    <message>
        <source>Import from excel (.csv)</source>
        <translation>Import from excel (.csv)</translation>
    </message>
    <message>
        <source>Generate permutation tests</source>
        <translation>Generate permutation tests</translation>
    </message>
    <message>
        <source>Insert permutation</source>
        <translation>Insert permutation</translation>
    </message>
    <message>
        <source>Duplicate row</source>
        <translation>Duplicate row</translation>
    </message>
    <message>
        <source>Remove row</source>
        <translation>Remove row</translation>
    </message>
    <message>
        <source>Remove all rows</source>
        <translation>Remove all rows</translation>
    </message>
    <message>
        <source>Answer keys</source>
        <translation>Answer keys</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Sheet preview</source>
        <translation>Sheet preview</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>set_permutations</name>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>Permutations for </source>
        <translation>Permutations for </translation>
    </message>
    <message>
        <source>You are going to remove the content of the table.</source>
        <translation>You are going to remove the content of the table.</translation>
    </message>
    <message>
        <source>This step can not be undone. Do you want to continue?</source>
        <translation>This step can not be undone. Do you want to continue?</translation>
    </message>
    <message>
        <source>The answer keys could not be sent to the server. The editor stays open with your changes: if the connection was lost, sign in again, then save them again.</source>
        <translation>The answer keys could not be sent to the server. The editor stays open with your changes: if the connection was lost, sign in again, then save them again.</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Error when selecting a filename. Please, try it again!!!</source>
        <translation>Error when selecting a filename. Please, try it again!!!</translation>
    </message>
    <message>
        <source>Permutation tests exported successfully!!!</source>
        <translation>Permutation tests exported successfully!!!</translation>
    </message>
    <message>
        <source>The file %1 could not be written. The export has stopped.</source>
        <translation>The file %1 could not be written. The export has stopped.</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>excel .csv (*.csv)</source>
        <translation>excel .csv (*.csv)</translation>
    </message>
    <message>
        <source>Error when opening the file. Please try again!!!</source>
        <translation>Error when opening the file. Please try again!!!</translation>
    </message>
    <message>
        <source>Table successfully exported!!!</source>
        <translation>Table successfully exported!!!</translation>
    </message>
    <message>
        <source>Open .csv file</source>
        <translation>Open .csv file</translation>
    </message>
    <message>
        <source>Excel Files (*.csv )</source>
        <translation>Excel Files (*.csv )</translation>
    </message>
    <message>
        <source>Error when opening the file</source>
        <translation>Error when opening the file</translation>
    </message>
    <message>
        <source>Try again.</source>
        <translation>Try again.</translation>
    </message>
    <message>
        <source>There are two entries for the same permutation. Please, correct it!!</source>
        <translation>There are two entries for the same permutation. Please, correct it!!</translation>
    </message>
    <message>
        <source>Please, fill all the fields!!</source>
        <translation>Please, fill all the fields!!</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>Export permutation Tests!!!</source>
        <translation>Export permutation Tests!!!</translation>
    </message>
    <message>
        <source>Cancel correction</source>
        <translation>Cancel export</translation>
    </message>
    <message>
        <source>The server did not save the answer keys: %1 The editor stays open with your changes.</source>
        <translation>The server did not save the answer keys: %1 The editor stays open with your changes.</translation>
    </message>
    <message>
        <source>The server did not confirm that it saved the answer keys. The editor stays open with your changes; save them again once the connection is back.</source>
        <translation>The server did not confirm that it saved the answer keys. The editor stays open with your changes; save them again once the connection is back.</translation>
    </message>
    <message>
        <source>The answer keys of this test were changed on the server after this editor opened them, perhaps from another computer.

Reload shows the keys the server keeps now, in place of your changes here. Replace saves your keys over them.</source>
        <translation>The answer keys of this test were changed on the server after this editor opened them, perhaps from another computer.

Reload shows the keys the server keeps now, in place of your changes here. Replace saves your keys over them.</translation>
    </message>
    <message>
        <source>The server did not give the answer keys it keeps, so your keys were not saved over them. The editor stays open with your changes; save them again in a moment.</source>
        <translation>The server did not give the answer keys it keeps, so your keys were not saved over them. The editor stays open with your changes; save them again in a moment.</translation>
    </message>
    <message>
        <source>You are not signed in to the server, so the answer keys were not saved. Please, sign in again as &quot;%1&quot; in the main window, then press Save again: the editor keeps your changes.</source>
        <translation>You are not signed in to the server, so the answer keys were not saved. Please, sign in again as &quot;%1&quot; in the main window, then press Save again: the editor keeps your changes.</translation>
    </message>
    <message>
        <source>The answer keys changed in the editor of the test &quot;%1&quot; have not been saved: the editor stays open with them and comes back once you sign in again; then press Save in it.</source>
        <translation>The answer keys changed in the editor of the test &quot;%1&quot; have not been saved: the editor stays open with them and comes back once you sign in again; then press Save in it.</translation>
    </message>
    <message>
        <source>The answer keys in this editor have changes that were not saved to the server. Do you want to close the editor and lose them?</source>
        <translation>The answer keys in this editor have changes that were not saved to the server. Do you want to close the editor and lose them?</translation>
    </message>
    <message>
        <source>These answer keys belong to &quot;%1&quot;, and &quot;%2&quot; is signed in now, so they were not saved. Please, log out, sign in as &quot;%1&quot; in the main window, then press Save again: the editor keeps your changes.</source>
        <translation>These answer keys belong to &quot;%1&quot;, and &quot;%2&quot; is signed in now, so they were not saved. Please, log out, sign in as &quot;%1&quot; in the main window, then press Save again: the editor keeps your changes.</translation>
    </message>
</context>
<context>
    <name>set_separator_DLG</name>
    <message>
        <source>SCORVO  -- Open csv</source>
        <translation>SCORVO  -- Open csv</translation>
    </message>
    <message>
        <source>Semicolon (;)</source>
        <translation>Semicolon (;)</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Surname</source>
        <translation>Surname</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>other </source>
        <translation>other </translation>
    </message>
    <message>
        <source>tabulator</source>
        <translation>tabulator</translation>
    </message>
    <message>
        <source>Other delimiter</source>
        <translation>Other delimiter</translation>
    </message>
    <message>
        <source>Choose columns delimiter:</source>
        <translation>Choose columns delimiter:</translation>
    </message>
    <message>
        <source>Split fields preview:</source>
        <translation>Split fields preview:</translation>
    </message>
    <message>
        <source>File preview:</source>
        <translation>File preview:</translation>
    </message>
</context>
<context>
    <name>set_separator_permutations_DLG</name>
    <message>
        <source>SCORVO  -- Open csv</source>
        <translation>SCORVO  -- Open csv</translation>
    </message>
    <message>
        <source>Semicolon (;)</source>
        <translation>Semicolon (;)</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Surname</source>
        <translation>Surname</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>other </source>
        <translation>other </translation>
    </message>
    <message>
        <source>tabulator</source>
        <translation>tabulator</translation>
    </message>
    <message>
        <source>Other delimiter</source>
        <translation>Other delimiter</translation>
    </message>
    <message>
        <source>Choose columns delimiter:</source>
        <translation>Choose columns delimiter:</translation>
    </message>
    <message>
        <source>Split fields preview:</source>
        <translation>Split fields preview:</translation>
    </message>
    <message>
        <source>File preview:</source>
        <translation>File preview:</translation>
    </message>
</context>
<context>
    <name>short_list</name>
    <message numerus="yes">
        <source> and %n more</source>
        <translation>
            <numerusform> and %n more</numerusform>
            <numerusform> and %n more</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>stored_rows_check</name>
    <message>
        <source>Reload</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Replace</translation>
    </message>
</context>
<context>
    <name>temp_enc_kvd</name>
    <message>
        <source>Ups, this test code is already in use. Please, change it!!</source>
        <translation>Ups, this test code is already in use. Please, change it!!</translation>
    </message>
    <message>
        <source>Question %1 can only hold letters of Western European languages. Please, change it!!</source>
        <translation>Question %1 can only hold letters of Western European languages. Please, change it!!</translation>
    </message>
    <message>
        <source>Subject %1 can only hold letters of Western European languages. Please, change it!!</source>
        <translation>Subject %1 can only hold letters of Western European languages. Please, change it!!</translation>
    </message>
    <message>
        <source>Ups, this test code is already in use: it belonged to a deleted test, and it is free again once you sign in again. Please, change it!!</source>
        <translation>Ups, this test code is already in use: it belonged to a deleted test, and it is free again once you sign in again. Please, change it!!</translation>
    </message>
</context>
<context>
    <name>temp_enc_kvdDLG</name>
    <message>
        <source>SCORVO  -- Create/Edit test</source>
        <translation>SCORVO  -- Create/Edit test</translation>
    </message>
    <message>
        <source>Test configuration</source>
        <translation>Test configuration</translation>
    </message>
    <message>
        <source>Person and permutation identification</source>
        <translation>Person and permutation identification</translation>
    </message>
    <message>
        <source>Personalize titles</source>
        <translation>Personalize titles</translation>
    </message>
    <message>
        <source>Test Name</source>
        <translation>Test Name</translation>
    </message>
    <message>
        <source>Test Code</source>
        <translation>Test Code</translation>
    </message>
    <message>
        <source>Number questions</source>
        <translation>Number questions</translation>
    </message>
    <message>
        <source>Number subjects</source>
        <translation>Number subjects</translation>
    </message>
    <message>
        <source>Number casillas</source>
        <translation>Number of boxes</translation>
    </message>
    <message>
        <source>Big letters</source>
        <translation>Big letters</translation>
    </message>
    <message>
        <source>Person ID title</source>
        <translation>Person ID title</translation>
    </message>
    <message>
        <source>Code title</source>
        <translation>Code title</translation>
    </message>
    <message>
        <source>Group title</source>
        <translation>Group title</translation>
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
        <translation>PERMUTATION ID -&gt;</translation>
    </message>
    <message>
        <source>CoDe</source>
        <translation>CODE</translation>
    </message>
    <message>
        <source>GRouP</source>
        <translation>GROUP</translation>
    </message>
    <message>
        <source>Test Title</source>
        <translation>Test Title</translation>
    </message>
    <message>
        <source>Title Field 1</source>
        <translation>Title Field 1</translation>
    </message>
    <message>
        <source>Title Field 2</source>
        <translation>Title Field 2</translation>
    </message>
    <message>
        <source>Title Field 3</source>
        <translation>Title Field 3</translation>
    </message>
    <message>
        <source>NamE</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>SurnamE</source>
        <translation>Surname</translation>
    </message>
    <message>
        <source>DatE</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Subject titles</source>
        <translation>Subject titles</translation>
    </message>
    <message>
        <source>Subject 1</source>
        <translation>Subject 1</translation>
    </message>
    <message>
        <source>Subject 2</source>
        <translation>Subject 2</translation>
    </message>
    <message>
        <source>Subject 3</source>
        <translation>Subject 3</translation>
    </message>
    <message>
        <source>Subject 4</source>
        <translation>Subject 4</translation>
    </message>
    <message>
        <source>Subject 5</source>
        <translation>Subject 5</translation>
    </message>
    <message>
        <source>Subject 6</source>
        <translation>Subject 6</translation>
    </message>
    <message>
        <source>Subject 7</source>
        <translation>Subject 7</translation>
    </message>
    <message>
        <source>Subject 8</source>
        <translation>Subject 8</translation>
    </message>
    <message>
        <source>Subject 9</source>
        <translation>Subject 9</translation>
    </message>
    <message>
        <source>Subject 10</source>
        <translation>Subject 10</translation>
    </message>
    <message>
        <source>Subject 11</source>
        <translation>Subject 11</translation>
    </message>
    <message>
        <source>Subject 12</source>
        <translation>Subject 12</translation>
    </message>
    <message>
        <source>Personalize statement</source>
        <translation>Personalize statement</translation>
    </message>
    <message>
        <source>Test Statement</source>
        <translation>Test Statement</translation>
    </message>
    <message>
        <source>Personalize logo</source>
        <translation>Personalize logo</translation>
    </message>
    <message>
        <source>Insert logo</source>
        <translation>Insert logo</translation>
    </message>
    <message>
        <source>Question titles</source>
        <translation>Question titles</translation>
    </message>
    <message>
        <source>Question 1</source>
        <translation>Question 1</translation>
    </message>
    <message>
        <source>Question 2</source>
        <translation>Question 2</translation>
    </message>
    <message>
        <source>Question 3</source>
        <translation>Question 3</translation>
    </message>
    <message>
        <source>Question 4</source>
        <translation>Question 4</translation>
    </message>
    <message>
        <source>Question 5</source>
        <translation>Question 5</translation>
    </message>
    <message>
        <source>Question 6</source>
        <translation>Question 6</translation>
    </message>
    <message>
        <source>Question 7</source>
        <translation>Question 7</translation>
    </message>
    <message>
        <source>Question 8</source>
        <translation>Question 8</translation>
    </message>
    <message>
        <source>Question 9</source>
        <translation>Question 9</translation>
    </message>
    <message>
        <source>Question 10</source>
        <translation>Question 10</translation>
    </message>
    <message>
        <source>Question 11</source>
        <translation>Question 11</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Logo file</source>
        <translation>Logo file</translation>
    </message>
</context>
<context>
    <name>VentanaPrincipal</name>
    <message>
        <source>The test &quot;%1&quot; (code %2) has been deleted. Its scanned tests and results are kept in %3.</source>
        <translation>The test &quot;%1&quot; (code %2) has been deleted. Its scanned tests and results are kept in %3.</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Welcome</translation>
    </message>
    <message>
        <source>&amp;User</source>
        <translation>&amp;User</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Results</source>
        <translation>&amp;Results</translation>
    </message>
    <message>
        <source>H&amp;elp</source>
        <translation>H&amp;elp</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;Color</source>
        <translation>&amp;Color</translation>
    </message>
    <message>
        <source>&amp;Decimal separator</source>
        <translation>&amp;Decimal separator</translation>
    </message>
    <message>
        <source>&amp;Preferences</source>
        <translation>&amp;Preferences</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Create new test</source>
        <translation>Create new test</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Exit</translation>
    </message>
    <message>
        <source>Exit application</source>
        <translation>Exit application</translation>
    </message>
    <message>
        <source>&amp;Manual</source>
        <translation>&amp;Manual</translation>
    </message>
    <message>
        <source>Read the user&apos;s manual</source>
        <translation>Read the user&apos;s manual</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>Information about ScorVO </source>
        <translation>Information about ScorVO </translation>
    </message>
    <message>
        <source>Log&amp;Out</source>
        <translation>Log&amp;Out</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Edit Test</source>
        <translation>Edit Test</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Delete Test</source>
        <translation>Delete Test</translation>
    </message>
    <message>
        <source>Sh&amp;ow</source>
        <translation>Sh&amp;ow</translation>
    </message>
    <message>
        <source>Show Test</source>
        <translation>Show Test</translation>
    </message>
    <message>
        <source>Co&amp;rrect</source>
        <translation>Co&amp;rrect</translation>
    </message>
    <message>
        <source>Correct Test!!</source>
        <translation>Correct Test!!</translation>
    </message>
    <message>
        <source>E&amp;xport</source>
        <translation>E&amp;xport</translation>
    </message>
    <message>
        <source>Export template to image test!!</source>
        <translation>Export template to image test!!</translation>
    </message>
    <message>
        <source>Ope&amp;n</source>
        <translation>Ope&amp;n</translation>
    </message>
    <message>
        <source>Open results file</source>
        <translation>Open results file</translation>
    </message>
    <message>
        <source>Combin&amp;e</source>
        <translation>Combin&amp;e</translation>
    </message>
    <message>
        <source>Combine result files</source>
        <translation>Combine result files</translation>
    </message>
    <message>
        <source>&amp;Gray</source>
        <translation>&amp;Gray</translation>
    </message>
    <message>
        <source>&amp;Black</source>
        <translation>&amp;Black</translation>
    </message>
    <message>
        <source>B&amp;lue</source>
        <translation>B&amp;lue</translation>
    </message>
    <message>
        <source>Bro&amp;wn</source>
        <translation>Bro&amp;wn</translation>
    </message>
    <message>
        <source>&amp;dot &quot;.&quot; </source>
        <translation>&amp;dot &quot;.&quot; </translation>
    </message>
    <message>
        <source>&amp;comma &quot;,&quot; </source>
        <translation>&amp;comma &quot;,&quot; </translation>
    </message>
    <message>
        <source>Edit Template</source>
        <translation>Edit Template</translation>
    </message>
    <message>
        <source>Set Permutations Results</source>
        <translation>Set Permutations Results</translation>
    </message>
    <message>
        <source>Correct Tests</source>
        <translation>Correct Tests</translation>
    </message>
    <message>
        <source>Analyze Results</source>
        <translation>Analyze Results</translation>
    </message>
    <message>
        <source>Associate ID with names,
personalize tests</source>
        <translation>Associate ID with names,
personalize tests</translation>
    </message>
    <message>
        <source>Combine result files 
into one result file </source>
        <translation>Combine result files 
into one result file </translation>
    </message>
    <message>
        <source>Evaluated people</source>
        <translation>Evaluated people</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;%1&quot;&gt;Did you forget your password?&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;%1&quot;&gt;Did you forget your password?&lt;/a&gt;</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;%1&quot;&gt;Did you forget your user name?&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;%1&quot;&gt;Did you forget your user name?&lt;/a&gt;</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;%1&quot;&gt;Don&apos;t you have an account? Create one!&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;%1&quot;&gt;Don&apos;t you have an account? Create one!&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Color changed to black</source>
        <translation>Color changed to black</translation>
    </message>
    <message>
        <source>Color changed to blue</source>
        <translation>Color changed to blue</translation>
    </message>
    <message>
        <source>Color changed to brown</source>
        <translation>Color changed to brown</translation>
    </message>
    <message>
        <source>Color changed to gray</source>
        <translation>Color changed to gray</translation>
    </message>
    <message>
        <source>Current Language changed to %1</source>
        <translation>Current Language changed to %1</translation>
    </message>
    <message>
        <source>You are going to exit the program.</source>
        <translation>You are going to exit the program.</translation>
    </message>
    <message numerus="yes">
        <source>%n window(s) kept open since the connection to the server was lost still hold what has not been saved: exiting now drops it.</source>
        <translation>
            <numerusform>%n window kept open since the connection to the server was lost still holds what has not been saved: exiting now drops it.</numerusform>
            <numerusform>%n windows kept open since the connection to the server was lost still hold what has not been saved: exiting now drops it.</numerusform>
        </translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Do you want to continue?</translation>
    </message>
    <message>
        <source>The user guide could not be opened: %1</source>
        <translation>The user guide could not be opened: %1</translation>
    </message>
    <message>
        <source>&lt;p&gt;More information at: &lt;/p&gt;</source>
        <translation>&lt;p&gt;More information at: &lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;%1&quot;&gt;%1&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;%1&quot;&gt;%1&lt;/a&gt;</translation>
    </message>
    <message>
        <source>ScorVO. Version </source>
        <translation>ScorVO. Version </translation>
    </message>
    <message>
        <source>NamE</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>SurnamE</source>
        <translation>Surname</translation>
    </message>
    <message>
        <source>DatE</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>User: </source>
        <translation>User: </translation>
    </message>
    <message>
        <source>Test name: </source>
        <translation>Test name: </translation>
    </message>
    <message>
        <source>Test code: #</source>
        <translation>Test code: #</translation>
    </message>
    <message>
        <source>Test to correct: </source>
        <translation>Test to correct: </translation>
    </message>
    <message>
        <source>You are going to logout.</source>
        <translation>You are going to logout.</translation>
    </message>
    <message>
        <source>The connection with the server has been lost. Please try to connect it again.</source>
        <translation>The connection with the server has been lost. Please try to connect it again.</translation>
    </message>
    <message>
        <source>Your test does not have code or group to define a permutation.</source>
        <translation>Your test does not have code or group to define a permutation.</translation>
    </message>
    <message>
        <source>Your test does not have ID for evaluated people to insert the corresponding names.</source>
        <translation>Your test does not have ID for evaluated people to insert the corresponding names.</translation>
    </message>
    <message>
        <source>Test not found</source>
        <translation>Test not found</translation>
    </message>
    <message>
        <source>Select a test to edit.</source>
        <translation>Select a test to edit.</translation>
    </message>
    <message>
        <source>You can not delete anything.</source>
        <translation>You can not delete anything.</translation>
    </message>
    <message>
        <source>The file is going to be deleted.</source>
        <translation>The test is going to be deleted.</translation>
    </message>
    <message>
        <source>Select one test first.</source>
        <translation>Select one test first.</translation>
    </message>
    <message>
        <source>You can not show anything.</source>
        <translation>You can not show anything.</translation>
    </message>
    <message>
        <source>Select a test to generate the template.</source>
        <translation>Select a test to generate the template.</translation>
    </message>
    <message>
        <source>The template could not be written to %1.</source>
        <translation>The template could not be written to %1.</translation>
    </message>
    <message>
        <source>pdf(*.pdf)</source>
        <translation>pdf(*.pdf)</translation>
    </message>
    <message>
        <source>Save template as image</source>
        <translation>Save template as PDF</translation>
    </message>
    <message>
        <source>Select a test to correct.</source>
        <translation>Select a test to correct.</translation>
    </message>
    <message>
        <source>Choose a file inside to select the folder</source>
        <translation>Choose a file inside to select the folder</translation>
    </message>
    <message>
        <source>Image Files (*.png *.PNG *.jpg *.JPG *.jpeg *.JPEG *.bmp *.BMP)</source>
        <translation>Image Files (*.png *.PNG *.jpg *.JPG *.jpeg *.JPEG *.bmp *.BMP)</translation>
    </message>
    <message>
        <source>Choose a folder to open</source>
        <translation>Choose a folder to open</translation>
    </message>
    <message>
        <source>Empty fields</source>
        <translation>Empty fields</translation>
    </message>
    <message>
        <source>Please, fill all the fields!!</source>
        <translation>Please, fill all the fields!!</translation>
    </message>
    <message>
        <source>The results folder already holds the results of this test. Correcting again replaces them, and the pictures, box files and identity files of their sheets go with them.</source>
        <translation>The results folder already holds the results of this test. Correcting again replaces them, and the pictures, box files and identity files of their sheets go with them.</translation>
    </message>
    <message>
        <source>Select a test first.</source>
        <translation>Select a test first.</translation>
    </message>
    <message>
        <source>Leave the correction panel (Back) before you open a result file.</source>
        <translation>Leave the correction panel (Back) before you open a result file.</translation>
    </message>
    <message>
        <source>ScorVO. Results</source>
        <translation>ScorVO. Results</translation>
    </message>
    <message>
        <source>Select the scorvo file (.qz) of the test that you want to analyze.</source>
        <translation>Select the scorvo file (.qz) of the test that you want to analyze.</translation>
    </message>
    <message>
        <source>Select file</source>
        <translation>Select file</translation>
    </message>
    <message>
        <source>Try again.</source>
        <translation>Try again.</translation>
    </message>
    <message>
        <source>Error when opening the file</source>
        <translation>Error when opening the file</translation>
    </message>
    <message>
        <source>Could not  find the file type. Please, select a correct one!!
 Error in file: </source>
        <translation>Could not  find the file type. Please, select a correct one!!
 Error in file: </translation>
    </message>
    <message>
        <source>Could not open the input file. Please, select a correct one!!
 Error in file: </source>
        <translation>Could not open the input file. Please, select a correct one!!
 Error in file: </translation>
    </message>
    <message>
        <source>Answers file doesn&apos;t match with the test you want to correct. Select a correct one.</source>
        <translation>Answers file doesn&apos;t match with the test you want to correct. Select a correct one.</translation>
    </message>
    <message>
        <source>Open scorvo result file</source>
        <translation>Open scorvo result file</translation>
    </message>
    <message>
        <source>ScorVO Result Files (*.qz )</source>
        <translation>ScorVO Result Files (*.qz )</translation>
    </message>
    <message>
        <source>Datos Vacios</source>
        <translation>Empty fields</translation>
    </message>
    <message>
        <source>User vacio</source>
        <translation>The user name is empty.</translation>
    </message>
    <message>
        <source>Error when connecting to the host</source>
        <translation>Error when connecting to the host</translation>
    </message>
    <message>
        <source>Estado de conexión: </source>
        <translation>Connection state: </translation>
    </message>
    <message>
        <source>User not identified. Please, try again with the correct user and password</source>
        <translation>User not identified. Please, try again with the correct user and password</translation>
    </message>
    <message>
        <source>Error </source>
        <translation>Error </translation>
    </message>
    <message>
        <source>The server is busy, try again in a moment.</source>
        <translation>The server is busy, try again in a moment.</translation>
    </message>
    <message>
        <source>Too many wrong passwords were tried for this user. Please, try again at %1.</source>
        <translation>Too many wrong passwords were tried for this user. Please, try again at %1.</translation>
    </message>
    <message>
        <source>Too many wrong passwords were tried from this computer&apos;s network address. Please, try again at %1.</source>
        <translation>Too many wrong passwords were tried from this computer&apos;s network address. Please, try again at %1.</translation>
    </message>
    <message>
        <source>The server did not answer the login.</source>
        <translation>The server did not answer the login.</translation>
    </message>
    <message>
        <source>Please, check that this computer is connected to the network and that the test server is running, then press Accept to try again.</source>
        <translation>Please, check that this computer is connected to the network and that the test server is running, then press Accept to try again.</translation>
    </message>
    <message>
        <source>The server closed the connection before answering the login.</source>
        <translation>The server closed the connection before answering the login.</translation>
    </message>
    <message>
        <source>Please, press Accept to try again in a moment.</source>
        <translation>Please, press Accept to try again in a moment.</translation>
    </message>
    <message>
        <source>These folders of the deleted test could not be marked as a deleted test&apos;s, so a test may take them for its own later: %1. Please, check that the disk is not full.</source>
        <translation>These folders of the deleted test could not be marked as a deleted test&apos;s, so a test may take them for its own later: %1. Please, check that the disk is not full.</translation>
    </message>
    <message>
        <source>The folder of the test &quot;%1&quot; (code %2) had an old name of the test: it has been renamed, with its scanned tests and results, to %3</source>
        <translation>The folder of the test &quot;%1&quot; (code %2) had an old name of the test: it has been renamed, with its scanned tests and results, to %3</translation>
    </message>
    <message>
        <source>Scanned tests or results of the test &quot;%1&quot; (code %2) are in %3, under an old name of the test. The test&apos;s own folder is %4</source>
        <translation>Scanned tests or results of the test &quot;%1&quot; (code %2) are in %3, under an old name of the test. The test&apos;s own folder is %4</translation>
    </message>
    <message>
        <source>Scanned tests or results of the code %2 are in %3, which nothing shows to be the folder of the test &quot;%1&quot;: it may be a deleted test&apos;s. It is left as it is. The test&apos;s own folder is %4</source>
        <translation>Scanned tests or results of the code %2 are in %3, which nothing shows to be the folder of the test &quot;%1&quot;: it may be a deleted test&apos;s. It is left as it is. The test&apos;s own folder is %4</translation>
    </message>
    <message>
        <source>The test code &quot;%1&quot; cannot name a folder: a test code holds digits only.</source>
        <translation>The test code &quot;%1&quot; cannot name a folder: a test code holds digits only.</translation>
    </message>
    <message>
        <source>Scanned tests or results of a deleted test that had the code %2 were in the folder of the test &quot;%1&quot;: they have been moved to %3, apart from it.</source>
        <translation>Scanned tests or results of a deleted test that had the code %2 were in the folder of the test &quot;%1&quot;: they have been moved to %3, apart from it.</translation>
    </message>
    <message>
        <source>%1 is not a test folder&apos;s record as this program writes it (it may be a link or a pipe): it was neither read nor changed.</source>
        <translation>%1 is not a test folder&apos;s record as this program writes it (it may be a link or a pipe): it was neither read nor changed.</translation>
    </message>
</context>
</TS>
