<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>QObject</name>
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
        <translation>Results ordered by suject</translation>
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
    <name>correction_results</name>
    <message>
        <source>Pass</source>
        <translation>Pass</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Failed</translation>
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
</context>
</TS>
