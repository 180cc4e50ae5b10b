<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>puckrush::RecordsWindow</name>
    <message numerus="yes">
        <source>Goal difference, last %n matches</source>
        <translation>
            <numerusform>Goal difference, last match</numerusform>
            <numerusform>Goal difference, last %n matches</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n match(es) written to %1.</source>
        <translation>
            <numerusform>%n match written to %1.</numerusform>
            <numerusform>%n matches written to %1.</numerusform>
        </translation>
    </message>
</context>
</TS>
