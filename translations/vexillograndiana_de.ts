<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ProgramDir</name>
    <message>
        <source>Vexillograndiana! keeps your puzzle books in the folder
%1
but that folder cannot be created or written.
Make it writable for you and start the program again.</source>
        <translation>Vexillograndiana! bewahrt Ihre Rätselbücher im Ordner
%1
auf, aber dieser Ordner kann nicht angelegt oder beschrieben werden.
Machen Sie ihn für sich beschreibbar und starten Sie das Programm erneut.</translation>
    </message>
    <message>
        <source>Vexillograndiana! keeps its settings in the folder
%1
but that folder cannot be created or written.
The program runs with the default settings, and changes to them are not kept.</source>
        <translation>Vexillograndiana! bewahrt seine Einstellungen im Ordner
%1
auf, aber dieser Ordner kann nicht angelegt oder beschrieben werden.
Das Programm läuft mit den Standardeinstellungen, Änderungen daran werden nicht behalten.</translation>
    </message>
</context>
<context>
    <name>vx::AboutForm</name>
    <message>
        <source>About Vexillograndiana!</source>
        <translation>Über Vexillograndiana!</translation>
    </message>
    <message>
        <source>Operating System:</source>
        <translation>Betriebssystem:</translation>
    </message>
    <message>
        <source>CPU:</source>
        <translation>Prozessor:</translation>
    </message>
    <message>
        <source>Physical Memory:</source>
        <translation>Arbeitsspeicher:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
</context>
<context>
    <name>vx::AccessibleGrid</name>
    <message>
        <source>blank</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>%1, found</source>
        <translation>%1, gefunden</translation>
    </message>
</context>
<context>
    <name>vx::AsciiForm</name>
    <message>
        <source>Load ASCII File</source>
        <translation>ASCII-Datei laden</translation>
    </message>
    <message>
        <source>Build Using ASCII Text File</source>
        <translation>Aus ASCII-Textdatei erstellen</translation>
    </message>
    <message>
        <source>Choose an ASCII Text File:</source>
        <translation>ASCII-Textdatei wählen:</translation>
    </message>
    <message>
        <source>Choose a text file</source>
        <translation>Textdatei wählen</translation>
    </message>
    <message>
        <source>Edit File Contents:</source>
        <translation>Dateiinhalt bearbeiten:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Choose a file smaller than 32K!</source>
        <translation>Wählen Sie eine Datei unter 32K!</translation>
    </message>
    <message>
        <source>File Too Big</source>
        <translation>Datei zu groß</translation>
    </message>
    <message>
        <source>This is a rather large text file!  You may need to remove
some words before building the puzzle.  Continue?</source>
        <translation>Diese Textdatei ist ziemlich groß!  Eventuell müssen Sie vor dem
Erstellen des Rätsels einige Wörter entfernen.  Fortfahren?</translation>
    </message>
    <message>
        <source>File is Large</source>
        <translation>Große Datei</translation>
    </message>
    <message>
        <source> Loading text file... please wait</source>
        <translation> Textdatei wird geladen... bitte warten</translation>
    </message>
    <message>
        <source> Parsing text file into words... please wait</source>
        <translation> Textdatei wird in Wörter zerlegt... bitte warten</translation>
    </message>
    <message>
        <source>The text holds no words to put in the puzzle!
Words need three characters or more and must fit in the grid.</source>
        <translation>Der Text enthält keine Wörter für das Rätsel!
Wörter brauchen mindestens drei Zeichen und müssen in das Gitter passen.</translation>
    </message>
    <message>
        <source>This text file contains %1 unique words, but a puzzle
holds at most %2.  Remove some words before building the puzzle.</source>
        <translation>Diese Textdatei enthält %1 verschiedene Wörter, ein Rätsel
fasst aber höchstens %2.  Entfernen Sie vor dem Erstellen einige Wörter.</translation>
    </message>
    <message>
        <source>This text file contains %1 unique words.  This
is a lot of words to put in a %2x%3 grid!  Continue?</source>
        <translation>Diese Textdatei enthält %1 verschiedene Wörter.  Das sind
viele Wörter für ein Gitter mit %2x%3 Feldern!  Fortfahren?</translation>
    </message>
    <message>
        <source>The file %1 does not exist!</source>
        <translation>Die Datei %1 gibt es nicht!</translation>
    </message>
    <message>
        <source>The file %1 is not a plain text file!
Choose a text file to build the puzzle from.</source>
        <translation>Die Datei %1 ist keine reine Textdatei!
Wählen Sie eine Textdatei, aus der das Rätsel erstellt wird.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read!</source>
        <translation>Die Datei %1 kann nicht gelesen werden!</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>Erstellen</translation>
    </message>
</context>
<context>
    <name>vx::BookCommands</name>
    <message>
        <source> %1 - Puzzle #%2 of %3</source>
        <translation> %1 - Rätsel Nr. %2 von %3</translation>
    </message>
    <message>
        <source> No Book Loaded</source>
        <translation> Kein Buch geladen</translation>
    </message>
    <message>
        <source>An error has occured during the loading of a puzzle.  Make sure the file is a puzzle book file.</source>
        <translation>Beim Laden eines Rätsels ist ein Fehler aufgetreten.  Prüfen Sie, ob die Datei ein Rätselbuch ist.</translation>
    </message>
    <message>
        <source>File Open Error</source>
        <translation>Öffnungsfehler</translation>
    </message>
    <message>
        <source>Already have the maximum number (%1) of puzzles open!</source>
        <translation>Die Höchstzahl von %1 Rätseln ist bereits geöffnet!</translation>
    </message>
    <message>
        <source>Too Many Puzzles</source>
        <translation>Zu viele Rätsel</translation>
    </message>
    <message>
        <source>Old puzzle format not supported</source>
        <translation>Altes Rätselformat wird nicht unterstützt</translation>
    </message>
    <message>
        <source>Only puzzle book files with the .PBK extension can be loaded!</source>
        <translation>Es können nur Rätselbücher mit der Endung .PBK geladen werden!</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Ungültiger Dateiname</translation>
    </message>
    <message>
        <source>PATH/FILE ACCESS ERROR</source>
        <translation>ZUGRIFFSFEHLER AUF PFAD/DATEI</translation>
    </message>
    <message>
        <source>FILE NOT FOUND</source>
        <translation>DATEI NICHT GEFUNDEN</translation>
    </message>
    <message>
        <source>There are no puzzles in this puzzle book!</source>
        <translation>Dieses Rätselbuch enthält keine Rätsel!</translation>
    </message>
    <message>
        <source>No puzzles found</source>
        <translation>Keine Rätsel gefunden</translation>
    </message>
    <message>
        <source>Only one puzzle book may be loaded at one time!
Loading another book will clear all puzzles from
the desktop!  Proceed with unloading?</source>
        <translation>Es kann immer nur ein Rätselbuch geladen sein!
Beim Laden eines anderen Buchs werden alle Rätsel
vom Desktop entfernt!  Trotzdem entladen?</translation>
    </message>
    <message>
        <source>Open Puzzle Book</source>
        <translation>Rätselbuch öffnen</translation>
    </message>
    <message>
        <source>This puzzle is already loaded!  Choose another puzzle from the word list.</source>
        <translation>Dieses Rätsel ist bereits geladen!  Wählen Sie ein anderes Rätsel aus der Liste.</translation>
    </message>
    <message>
        <source>Puzzle Already Loaded</source>
        <translation>Rätsel bereits geladen</translation>
    </message>
    <message>
        <source>Forward One Puzzle</source>
        <translation>Ein Rätsel vor</translation>
    </message>
    <message>
        <source>Back One Puzzle</source>
        <translation>Ein Rätsel zurück</translation>
    </message>
    <message>
        <source>You are at the end of the puzzle book!</source>
        <translation>Sie sind am Ende des Rätselbuchs!</translation>
    </message>
    <message>
        <source>You are at the beginning of the puzzle book!</source>
        <translation>Sie sind am Anfang des Rätselbuchs!</translation>
    </message>
    <message>
        <source>%1 no longer supports the .PZF puzzle format.
All individual .PZF files must be combined into the new .PBK
puzzle book format.  Use the Folioweld program to do this.</source>
        <translation>%1 unterstützt das Rätselformat .PZF nicht mehr.
Alle einzelnen .PZF-Dateien müssen im neuen .PBK-Format
zu einem Rätselbuch zusammengefasst werden.  Verwenden Sie dazu das Programm Folioweld.</translation>
    </message>
    <message>
        <source>%1 no longer supports the .TEM temporary puzzle format.
All partial work done on a puzzle is saved in the current puzzle book.
A puzzle book is a file with the *.PBK extension.</source>
        <translation>%1 unterstützt das temporäre Rätselformat .TEM nicht mehr.
Angefangene Rätsel werden im aktuellen Rätselbuch gespeichert.
Ein Rätselbuch ist eine Datei mit der Endung *.PBK.</translation>
    </message>
    <message>
        <source>The puzzle book could not be read!
The error reported is: %1</source>
        <translation>Das Rätselbuch konnte nicht gelesen werden!
Gemeldeter Fehler: %1</translation>
    </message>
</context>
<context>
    <name>vx::BuildCommands</name>
    <message>
        <source>Build a Puzzle</source>
        <translation>Rätsel erstellen</translation>
    </message>
    <message>
        <source>Use a Supplied Wordlist</source>
        <translation>Vorgegebene Wortliste verwenden</translation>
    </message>
    <message>
        <source>This word could not be placed: </source>
        <translation>Dieses Wort konnte nicht platziert werden: </translation>
    </message>
    <message>
        <source>These words could not be placed: </source>
        <translation>Diese Wörter konnten nicht platziert werden: </translation>
    </message>
    <message>
        <source> and %1 more</source>
        <translation> und %1 weitere</translation>
    </message>
    <message>
        <source>The dictionary file cannot supply the words this puzzle needs!
It must hold words of every length from 4 to 12 letters.
The puzzle has not been built.</source>
        <translation>Das Wörterbuch kann die Wörter für dieses Rätsel nicht liefern!
Es muss Wörter jeder Länge von 4 bis 12 Buchstaben enthalten.
Das Rätsel wurde nicht erstellt.</translation>
    </message>
    <message>
        <source>Dictionary Error</source>
        <translation>Wörterbuchfehler</translation>
    </message>
    <message>
        <source>The grid is too full to place another word, so the puzzle has not been built!
Choose a larger grid or a lower word density.</source>
        <translation>Das Gitter ist zu voll für ein weiteres Wort, das Rätsel wurde nicht erstellt!
Wählen Sie ein größeres Gitter oder eine geringere Wortdichte.</translation>
    </message>
    <message>
        <source>The puzzle is too large to store in a puzzle book, so it has not been built!
The picture is too large for this many words.
Choose a smaller picture or fewer words.</source>
        <translation>Das Rätsel ist zu groß für ein Rätselbuch und wurde nicht erstellt!
Das Bild ist für so viele Wörter zu groß.
Wählen Sie ein kleineres Bild oder weniger Wörter.</translation>
    </message>
    <message>
        <source>A error has occured saving the puzzle to disk!
Make sure you have enough free hard disk space!</source>
        <translation>Beim Speichern des Rätsels ist ein Fehler aufgetreten!
Sorgen Sie für genügend freien Speicherplatz auf der Festplatte!</translation>
    </message>
    <message>
        <source>Disk Error</source>
        <translation>Datenträgerfehler</translation>
    </message>
    <message>
        <source>A puzzle holds at most %1 words, and this list has %2!
Remove some words and build the puzzle again.</source>
        <translation>Ein Rätsel fasst höchstens %1 Wörter, diese Liste hat %2!
Entfernen Sie einige Wörter und erstellen Sie das Rätsel erneut.</translation>
    </message>
    <message>
        <source>Too Many Words</source>
        <translation>Zu viele Wörter</translation>
    </message>
    <message>
        <source>You cannot build a puzzle while you are solving one!  Close all puzzles from the desktop!</source>
        <translation>Während Sie ein Rätsel lösen, können Sie keines erstellen!  Schließen Sie alle Rätsel auf dem Desktop!</translation>
    </message>
    <message>
        <source>Build with dictionary</source>
        <translation>Mit Wörterbuch erstellen</translation>
    </message>
    <message>
        <source>Build a Puzzle - Using a Dictionary</source>
        <translation>Rätsel erstellen - mit dem Wörterbuch</translation>
    </message>
    <message>
        <source>Build with wordlist</source>
        <translation>Mit Wortliste erstellen</translation>
    </message>
    <message>
        <source>Build a Puzzle - Typing a Wordlist</source>
        <translation>Rätsel erstellen - Wortliste eintippen</translation>
    </message>
    <message>
        <source>Words MUST be at least three characters long!</source>
        <translation>Wörter MÜSSEN mindestens drei Zeichen lang sein!</translation>
    </message>
    <message>
        <source>This word is too large to fit in the puzzle dimensions!</source>
        <translation>Dieses Wort ist zu lang für die Größe des Rätsels!</translation>
    </message>
    <message>
        <source>That word is already in the word list!  You cannot duplicate wordlist words.</source>
        <translation>Dieses Wort steht schon in der Wortliste!  Wörter der Wortliste dürfen nicht doppelt vorkommen.</translation>
    </message>
    <message>
        <source>Duplicate Word</source>
        <translation>Doppeltes Wort</translation>
    </message>
    <message>
        <source>Words cannot hold the character &quot;|&quot;!</source>
        <translation>Wörter dürfen das Zeichen &quot;|&quot; nicht enthalten!</translation>
    </message>
    <message>
        <source>A puzzle holds at most %1 words!  Press ENTER alone to build the puzzle with the words typed.</source>
        <translation>Ein Rätsel fasst höchstens %1 Wörter!  Drücken Sie nur ENTER, um das Rätsel mit den eingegebenen Wörtern zu erstellen.</translation>
    </message>
    <message>
        <source>No words were typed, so no puzzle has been built.</source>
        <translation>Es wurden keine Wörter eingegeben, daher wurde kein Rätsel erstellt.</translation>
    </message>
    <message>
        <source>%1 words are a lot to put in a %2x%3 grid!  Continue?</source>
        <translation>%1 Wörter sind viel für ein Gitter mit %2x%3 Feldern!  Fortfahren?</translation>
    </message>
    <message>
        <source>You cannot build a puzzle while you are solving one!
Close all puzzles from the desktop!</source>
        <translation>Während Sie ein Rätsel lösen, können Sie keines erstellen!
Schließen Sie alle Rätsel auf dem Desktop!</translation>
    </message>
    <message>
        <source>Build a Puzzle - Using an ASCII text file</source>
        <translation>Rätsel erstellen - aus einer ASCII-Textdatei</translation>
    </message>
    <message>
        <source>Type in words to put in the puzzle.  Press ENTER alone to stop.  This is word #%1</source>
        <translation>Geben Sie die Wörter für das Rätsel ein.  Nur ENTER beendet die Eingabe.  Dies ist Wort Nr. %1</translation>
    </message>
    <message>
        <source>Done!  The puzzle has been saved in the puzzle book
%1</source>
        <translation>Fertig!  Das Rätsel wurde gespeichert im Rätselbuch
%1</translation>
    </message>
    <message>
        <source>The puzzle has not been built!
The error reported is: %1</source>
        <translation>Das Rätsel wurde nicht erstellt!
Gemeldeter Fehler: %1</translation>
    </message>
    <message>
        <source>A error has occured saving the puzzle to disk!
The error reported is: %1</source>
        <translation>Beim Speichern des Rätsels ist ein Fehler aufgetreten!
Gemeldeter Fehler: %1</translation>
    </message>
</context>
<context>
    <name>vx::BuildForm</name>
    <message>
        <source>Build a New Puzzle</source>
        <translation>Neues Rätsel erstellen</translation>
    </message>
    <message>
        <source>Puzzle &amp;Book to Store Puzzle in:</source>
        <translation>&amp;Rätselbuch zum Speichern des Rätsels:</translation>
    </message>
    <message>
        <source>Puzzle &amp;Title:</source>
        <translation>Rätsel&amp;titel:</translation>
    </message>
    <message>
        <source>Puzzle &amp;Description:</source>
        <translation>Rätselbe&amp;schreibung:</translation>
    </message>
    <message>
        <source>Puzzle &amp;Width in Characters:</source>
        <translation>&amp;Breite des Rätsels in Zeichen:</translation>
    </message>
    <message>
        <source>Puzzle &amp;Height in Characters:</source>
        <translation>&amp;Höhe des Rätsels in Zeichen:</translation>
    </message>
    <message>
        <source>&amp;Puzzle Picture:</source>
        <translation>Rätselb&amp;ild:</translation>
    </message>
    <message>
        <source>Choose a picture file</source>
        <translation>Bilddatei wählen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Edit this to change the puzzle picture, otherwise the current picture will be used.</source>
        <translation>Ändern Sie diesen Eintrag für ein anderes Rätselbild, sonst wird das bisherige Bild verwendet.</translation>
    </message>
    <message>
        <source>Edit a puzzle</source>
        <translation>Rätsel bearbeiten</translation>
    </message>
</context>
<context>
    <name>vx::BuildGrid</name>
    <message>
        <source>Build a Puzzle</source>
        <translation>Rätsel erstellen</translation>
    </message>
    <message>
        <source>Editing a Puzzle</source>
        <translation>Rätsel bearbeiten</translation>
    </message>
    <message>
        <source>Hidden Word/Phrase</source>
        <translation>Verstecktes Wort/versteckter Satz</translation>
    </message>
    <message>
        <source>&amp;Word List:</source>
        <translation>&amp;Wortliste:</translation>
    </message>
    <message>
        <source>Display &amp;Grid</source>
        <translation>&amp;Gitter anzeigen</translation>
    </message>
    <message>
        <source>&amp;Clear All Words/Letters</source>
        <translation>&amp;Alle Wörter/Buchstaben löschen</translation>
    </message>
    <message>
        <source>&amp;Manually Place Word</source>
        <translation>Wort &amp;manuell setzen</translation>
    </message>
    <message>
        <source>C&amp;omputer Place Word</source>
        <translation>Wort vom &amp;Computer setzen</translation>
    </message>
    <message>
        <source>&amp;Undo Last Action</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Delete a Word</source>
        <translation>Wort &amp;entfernen</translation>
    </message>
    <message>
        <source>Fill Grid w &amp;Rand Chars</source>
        <translation>Mit &amp;Zufallszeichen füllen</translation>
    </message>
    <message>
        <source>Fill Grid w &amp;Typed Chars</source>
        <translation>Mit get&amp;ippten Zeichen füllen</translation>
    </message>
    <message>
        <source>Add &amp;Hidden Word</source>
        <translation>&amp;Verstecktes Wort hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Sort the Word List</source>
        <translation>Wortliste &amp;sortieren</translation>
    </message>
    <message>
        <source>Store &amp;Puzzle</source>
        <translation>Rätsel s&amp;peichern</translation>
    </message>
    <message>
        <source>Clos&amp;e</source>
        <translation>Sc&amp;hließen</translation>
    </message>
    <message>
        <source>He&amp;lp</source>
        <translation>Hi&amp;lfe</translation>
    </message>
    <message>
        <source>An error has occured processing the puzzle picture.
Make sure you have free hard disk space.</source>
        <translation>Beim Verarbeiten des Rätselbilds ist ein Fehler aufgetreten.
Sorgen Sie für freien Speicherplatz auf der Festplatte.</translation>
    </message>
    <message>
        <source>You will lose all work upon closing!  Continue?</source>
        <translation>Beim Schließen geht die ganze Arbeit verloren!  Fortfahren?</translation>
    </message>
    <message>
        <source>A puzzle holds at most %1 words!</source>
        <translation>Ein Rätsel fasst höchstens %1 Wörter!</translation>
    </message>
    <message>
        <source>That word holds a character a puzzle book cannot store!</source>
        <translation>Dieses Wort enthält ein Zeichen, das ein Rätselbuch nicht speichern kann!</translation>
    </message>
    <message>
        <source>Words MUST be at least three characters long!</source>
        <translation>Wörter MÜSSEN mindestens drei Zeichen lang sein!</translation>
    </message>
    <message>
        <source>This word is too large to fit in the puzzle dimensions!</source>
        <translation>Dieses Wort ist zu lang für die Größe des Rätsels!</translation>
    </message>
    <message>
        <source>Now type in the word as it will appear in the word list.</source>
        <translation>Geben Sie jetzt das Wort so ein, wie es in der Wortliste erscheinen soll.</translation>
    </message>
    <message>
        <source>That word is already in the word list!  It is OK to duplicate grid words, but not wordlist words.</source>
        <translation>Dieses Wort steht schon in der Wortliste!  Wörter im Gitter dürfen doppelt vorkommen, Wörter der Wortliste nicht.</translation>
    </message>
    <message>
        <source>Duplicate Word</source>
        <translation>Doppeltes Wort</translation>
    </message>
    <message>
        <source>Computer Placement</source>
        <translation>Platzierung durch den Computer</translation>
    </message>
    <message>
        <source>First, type in the word to place on the grid.</source>
        <translation>Geben Sie zuerst das Wort ein, das ins Gitter gesetzt werden soll.</translation>
    </message>
    <message>
        <source>Computer placement</source>
        <translation>Platzierung durch den Computer</translation>
    </message>
    <message>
        <source>Manual Placement</source>
        <translation>Manuelle Platzierung</translation>
    </message>
    <message>
        <source>You cannot manually place words if the grid display is turned off!</source>
        <translation>Bei ausgeschalteter Gitteranzeige können Sie keine Wörter von Hand setzen!</translation>
    </message>
    <message>
        <source>Type in the word to place on the grid</source>
        <translation>Geben Sie das Wort ein, das ins Gitter gesetzt werden soll</translation>
    </message>
    <message>
        <source>Manual placement</source>
        <translation>Manuelle Platzierung</translation>
    </message>
    <message>
        <source>Delete a Word</source>
        <translation>Wort entfernen</translation>
    </message>
    <message>
        <source>You must select a word from the word list first!</source>
        <translation>Wählen Sie zuerst ein Wort aus der Wortliste!</translation>
    </message>
    <message>
        <source>Sort the Word List</source>
        <translation>Wortliste sortieren</translation>
    </message>
    <message>
        <source>There has to be words in the word list first!</source>
        <translation>Zuerst müssen Wörter in der Wortliste stehen!</translation>
    </message>
    <message>
        <source>There has to be more than one word in the word list!</source>
        <translation>In der Wortliste muss mehr als ein Wort stehen!</translation>
    </message>
    <message>
        <source>Are you sure you want to start over?</source>
        <translation>Möchten Sie wirklich von vorn beginnen?</translation>
    </message>
    <message>
        <source>Clear Puzzle Grid</source>
        <translation>Rätselgitter leeren</translation>
    </message>
    <message>
        <source>There MUST be at least one word in this puzzle!</source>
        <translation>Dieses Rätsel MUSS mindestens ein Wort enthalten!</translation>
    </message>
    <message>
        <source>The puzzle grid is already full!</source>
        <translation>Das Rätselgitter ist bereits voll!</translation>
    </message>
    <message>
        <source>Puzzle Grid is Full</source>
        <translation>Rätselgitter ist voll</translation>
    </message>
    <message>
        <source>This should only be done if all the words have
been placed in the puzzle.  Is this true?</source>
        <translation>Das sollte erst geschehen, wenn alle Wörter im
Rätsel platziert sind.  Ist das der Fall?</translation>
    </message>
    <message>
        <source>Fill Grid with Random Characters</source>
        <translation>Gitter mit Zufallszeichen füllen</translation>
    </message>
    <message>
        <source>Fill Grid with Random Chars</source>
        <translation>Gitter mit Zufallszeichen füllen</translation>
    </message>
    <message>
        <source>Fill Grid with Typed Characters</source>
        <translation>Gitter mit getippten Zeichen füllen</translation>
    </message>
    <message>
        <source>Fill Grid with Typed Chars</source>
        <translation>Gitter mit getippten Zeichen füllen</translation>
    </message>
    <message>
        <source>Begin typing the letters or numbers into the puzzle grid.
Press ESC to exit typing mode.</source>
        <translation>Tippen Sie jetzt die Buchstaben oder Ziffern in das Rätselgitter.
Mit ESC beenden Sie die Eingabe.</translation>
    </message>
    <message>
        <source>Start Typing Mode</source>
        <translation>Eingabemodus starten</translation>
    </message>
    <message>
        <source>That text holds a character a puzzle book cannot store!</source>
        <translation>Dieser Text enthält ein Zeichen, das ein Rätselbuch nicht speichern kann!</translation>
    </message>
    <message>
        <source>First, type in the hidden word or phrase for this puzzle.</source>
        <translation>Geben Sie zuerst das versteckte Wort oder den versteckten Satz für dieses Rätsel ein.</translation>
    </message>
    <message>
        <source>The hidden word or phrase can be at most %1 characters long!</source>
        <translation>Das versteckte Wort oder der versteckte Satz darf höchstens %1 Zeichen lang sein!</translation>
    </message>
    <message>
        <source>Now type in the clue for this hidden word or phrase (if any).</source>
        <translation>Geben Sie jetzt einen Hinweis auf das versteckte Wort oder den Satz ein (falls gewünscht).</translation>
    </message>
    <message>
        <source>The clue can be at most %1 characters long!</source>
        <translation>Der Hinweis darf höchstens %1 Zeichen lang sein!</translation>
    </message>
    <message>
        <source>You MUST fill all empty spots in the grid!
Choose a &apos;Fill Grid&apos; option!</source>
        <translation>Sie MÜSSEN alle leeren Felder im Gitter füllen!
Wählen Sie eine der Füllen-Schaltflächen!</translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source>The word %1 appears more than once in the grid.
</source>
        <translation>Das Wort %1 kommt mehrmals im Gitter vor.
</translation>
    </message>
    <message>
        <source>The words %1 appear more than once in the grid.
</source>
        <translation>Die Wörter %1 kommen mehrmals im Gitter vor.
</translation>
    </message>
    <message>
        <source>Store the puzzle anyway?</source>
        <translation>Das Rätsel trotzdem speichern?</translation>
    </message>
    <message>
        <source>The puzzle book that this puzzle came from is not the
same as the book being saved to. Is this what you want?</source>
        <translation>Das Rätsel stammt aus einem anderen Rätselbuch als dem,
in das es gespeichert wird. Ist das so gewollt?</translation>
    </message>
    <message>
        <source>Editing a puzzle</source>
        <translation>Rätsel bearbeiten</translation>
    </message>
    <message>
        <source>The puzzle book has changed since this puzzle was read from it,
so the puzzle cannot be put back in its place.
Store it as a new puzzle at the end of the book?</source>
        <translation>Das Rätselbuch hat sich geändert, seit dieses Rätsel daraus gelesen wurde,
daher kann das Rätsel nicht an seinen Platz zurück.
Als neues Rätsel am Ende des Buchs speichern?</translation>
    </message>
    <message>
        <source>An Error has occured saving an edited puzzle.  Make sure you have some free hard disk space!</source>
        <translation>Beim Speichern eines bearbeiteten Rätsels ist ein Fehler aufgetreten.  Sorgen Sie für freien Speicherplatz auf der Festplatte!</translation>
    </message>
    <message>
        <source>A error has occured saving the puzzle to disk!
Make sure you have enough free hard disk space!</source>
        <translation>Beim Speichern des Rätsels ist ein Fehler aufgetreten!
Sorgen Sie für genügend freien Speicherplatz auf der Festplatte!</translation>
    </message>
    <message>
        <source>Disk Error</source>
        <translation>Datenträgerfehler</translation>
    </message>
    <message>
        <source>That word cannot be placed in the grid!
The grid holds %1 already,
and a word must occur in it only once.</source>
        <translation>Dieses Wort kann nicht ins Gitter gesetzt werden!
Das Gitter enthält %1 bereits,
und jedes Wort darf nur einmal darin vorkommen.</translation>
    </message>
    <message>
        <source>That word cannot be placed in the grid!
The grid holds %1 already, inside %2,
and a word must occur in it only once.</source>
        <translation>Dieses Wort kann nicht ins Gitter gesetzt werden!
Das Gitter enthält %1 bereits, innerhalb von %2,
und jedes Wort darf nur einmal darin vorkommen.</translation>
    </message>
    <message>
        <source>That word cannot be placed in the grid!
Wherever it fits, a word would then occur twice,
such as %1.</source>
        <translation>Dieses Wort kann nicht ins Gitter gesetzt werden!
Wo immer es passt, käme danach ein Wort doppelt vor,
zum Beispiel %1.</translation>
    </message>
    <message>
        <source>That word cannot be placed in the grid!</source>
        <translation>Dieses Wort kann nicht ins Gitter gesetzt werden!</translation>
    </message>
    <message>
        <source>Another program is writing to the puzzle book.
Wait a moment and try again.</source>
        <translation>Ein anderes Programm schreibt gerade in das Rätselbuch.
Warten Sie einen Moment und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The puzzle book is no longer there: it was moved or deleted
meanwhile.</source>
        <translation>Das Rätselbuch ist nicht mehr vorhanden: Es wurde inzwischen
verschoben oder gelöscht.</translation>
    </message>
    <message>
        <source>The puzzle book is damaged: it may have been cut short.
Repair it with &quot;vexbook repair&quot; and try again.</source>
        <translation>Das Rätselbuch ist beschädigt: Es wurde vielleicht abgeschnitten.
Reparieren Sie es mit &quot;vexbook repair&quot; und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The error reported is: %1</source>
        <translation>Gemeldeter Fehler: %1</translation>
    </message>
    <message>
        <source>Word to place: &apos;%1&apos;   (Press ESC to abort placement)</source>
        <translation>Zu setzendes Wort: &apos;%1&apos;   (ESC bricht das Setzen ab)</translation>
    </message>
    <message>
        <source>Edit a Puzzle - %1</source>
        <translation>Rätsel bearbeiten - %1</translation>
    </message>
    <message>
        <source>Build a Puzzle - %1</source>
        <translation>Rätsel erstellen - %1</translation>
    </message>
    <message>
        <source>The word %1 will not fit in the specified coordinates!  Try again!</source>
        <translation>Das Wort %1 passt nicht zwischen die angegebenen Felder!  Versuchen Sie es noch einmal!</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the word &apos;%1&apos;?</source>
        <translation>Möchten Sie das Wort &apos;%1&apos; wirklich entfernen?</translation>
    </message>
    <message>
        <source>An Error has occured saving an edited puzzle.
%1</source>
        <translation>Beim Speichern eines bearbeiteten Rätsels ist ein Fehler aufgetreten.
%1</translation>
    </message>
    <message>
        <source>The puzzle cannot be stored in a puzzle book!
The error reported is: %1</source>
        <translation>Das Rätsel kann nicht in einem Rätselbuch gespeichert werden!
Gemeldeter Fehler: %1</translation>
    </message>
    <message>
        <source>The puzzle has not been stored.
%1</source>
        <translation>Das Rätsel wurde nicht gespeichert.
%1</translation>
    </message>
    <message>
        <source>Done!  The puzzle has been saved in the puzzle book
%1</source>
        <translation>Fertig!  Das Rätsel wurde gespeichert im Rätselbuch
%1</translation>
    </message>
</context>
<context>
    <name>vx::ChoosePuzzle</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Random</source>
        <translation>&amp;Zufall</translation>
    </message>
    <message>
        <source>&amp;Statistics</source>
        <translation>&amp;Statistik</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>File Open Error</source>
        <translation>Öffnungsfehler</translation>
    </message>
    <message>
        <source>Choose a Puzzle (%1 puzzles)</source>
        <translation>Rätsel wählen (%1 Rätsel)</translation>
    </message>
    <message>
        <source>The maximum number of puzzles is already loaded!</source>
        <translation>Die Höchstzahl an Rätseln ist bereits geladen!</translation>
    </message>
    <message>
        <source>Random Choice</source>
        <translation>Zufallsauswahl</translation>
    </message>
    <message>
        <source>This file is not a puzzle book, or it is badly damaged:
%1.
Make sure the file is a puzzle book file.</source>
        <translation>Diese Datei ist kein Rätselbuch oder schwer beschädigt:
%1.
Prüfen Sie, ob die Datei ein Rätselbuch ist.</translation>
    </message>
    <message>
        <source>The puzzle book could not be read!
The error reported is: %1</source>
        <translation>Das Rätselbuch konnte nicht gelesen werden!
Gemeldeter Fehler: %1</translation>
    </message>
    <message>
        <source>The statistics of this puzzle could not be read!
The error reported is: %1</source>
        <translation>Die Statistik dieses Rätsels konnte nicht gelesen werden!
Gemeldeter Fehler: %1</translation>
    </message>
</context>
<context>
    <name>vx::CirclingForm</name>
    <message>
        <source>Circling Options</source>
        <translation>Einkreisen</translation>
    </message>
    <message>
        <source>Circle Each Letter</source>
        <translation>Jeden Buchstaben einkreisen</translation>
    </message>
    <message>
        <source>Circle Whole Word</source>
        <translation>Ganzes Wort einkreisen</translation>
    </message>
    <message>
        <source>Put Line Through Word</source>
        <translation>Wort durchstreichen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>vx::Clock2</name>
    <message>
        <source>Clock</source>
        <translation>Uhr</translation>
    </message>
</context>
<context>
    <name>vx::ClosePuzzle</name>
    <message>
        <source>Close a Puzzle</source>
        <translation>Rätsel schließen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>vx::Countdown</name>
    <message>
        <source>Time Left: %1</source>
        <translation>Restzeit: %1</translation>
    </message>
    <message>
        <source>Timer is ON</source>
        <translation>Zeitvorgabe EIN</translation>
    </message>
    <message>
        <source>Timer is OFF</source>
        <translation>Zeitvorgabe AUS</translation>
    </message>
</context>
<context>
    <name>vx::Dictionary</name>
    <message>
        <source>Dictionary file not found. Check to see that it is in the same directory as the KV.EXE file. </source>
        <translation>Wörterbuchdatei nicht gefunden. Prüfen Sie, ob sie im selben Verzeichnis wie die Datei KV.EXE liegt. </translation>
    </message>
    <message>
        <source>File Not Found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
</context>
<context>
    <name>vx::DirectoryForm</name>
    <message>
        <source>Choose a directory</source>
        <translation>Verzeichnis wählen</translation>
    </message>
    <message>
        <source>&amp;Directories:</source>
        <translation>&amp;Verzeichnisse:</translation>
    </message>
    <message>
        <source>Dri&amp;ves</source>
        <translation>&amp;Laufwerke</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The selected drive is not active! Make sure a disk is in the drive!</source>
        <translation>Das gewählte Laufwerk ist nicht bereit! Prüfen Sie, ob ein Datenträger eingelegt ist!</translation>
    </message>
    <message>
        <source>Drive Error</source>
        <translation>Laufwerksfehler</translation>
    </message>
</context>
<context>
    <name>vx::EditCommands</name>
    <message>
        <source>Edit Puzzle</source>
        <translation>Rätsel bearbeiten</translation>
    </message>
    <message>
        <source>Delete Puzzle</source>
        <translation>Rätsel löschen</translation>
    </message>
    <message>
        <source>The puzzle book has changed since its puzzles were listed!
Choose the puzzle again.</source>
        <translation>Das Rätselbuch hat sich geändert, seit seine Rätsel aufgelistet wurden!
Wählen Sie das Rätsel erneut.</translation>
    </message>
    <message>
        <source>An error has occured during the loading of a puzzle.  Make sure the file is a puzzle book file.</source>
        <translation>Beim Laden eines Rätsels ist ein Fehler aufgetreten.  Prüfen Sie, ob die Datei ein Rätselbuch ist.</translation>
    </message>
    <message>
        <source>File Open Error</source>
        <translation>Öffnungsfehler</translation>
    </message>
    <message>
        <source>The picture stored with this puzzle cannot be read back, so it cannot be kept.
Choose a new picture, or the puzzle will be stored without one.</source>
        <translation>Das mit diesem Rätsel gespeicherte Bild kann nicht gelesen werden und lässt sich nicht behalten.
Wählen Sie ein neues Bild, sonst wird das Rätsel ohne Bild gespeichert.</translation>
    </message>
    <message>
        <source>Editing a Puzzle</source>
        <translation>Rätsel bearbeiten</translation>
    </message>
    <message>
        <source>You cannot build a puzzle while you are solving one!
Close all puzzles from the desktop!</source>
        <translation>Während Sie ein Rätsel lösen, können Sie keines erstellen!
Schließen Sie alle Rätsel auf dem Desktop!</translation>
    </message>
    <message>
        <source>Build from scratch</source>
        <translation>Rätsel von Grund auf erstellen</translation>
    </message>
    <message>
        <source>Are you sure you wish to remove this puzzle from the puzzle book?</source>
        <translation>Möchten Sie dieses Rätsel wirklich aus dem Rätselbuch entfernen?</translation>
    </message>
    <message>
        <source>The puzzle has been successfully deleted from the book!</source>
        <translation>Das Rätsel wurde aus dem Buch gelöscht!</translation>
    </message>
    <message>
        <source>The puzzle book has changed since its puzzles were listed,
so nothing has been deleted.  Choose the puzzle again.</source>
        <translation>Das Rätselbuch hat sich geändert, seit seine Rätsel aufgelistet wurden,
daher wurde nichts gelöscht.  Wählen Sie das Rätsel erneut.</translation>
    </message>
    <message>
        <source>The puzzle could not be deleted from the book.
Either the book is corrupted or there is no free
hard disk space to create the new book.</source>
        <translation>Das Rätsel konnte nicht aus dem Buch gelöscht werden.
Entweder ist das Buch beschädigt, oder es fehlt freier
Speicherplatz, um das neue Buch anzulegen.</translation>
    </message>
    <message>
        <source>You cannot edit a puzzle while you are solving one!
Close all puzzles from the desktop!</source>
        <translation>Während Sie ein Rätsel lösen, können Sie keines bearbeiten!
Schließen Sie alle Rätsel auf dem Desktop!</translation>
    </message>
    <message>
        <source>You cannot delete a puzzle while you are solving one!
Close all puzzles from the desktop!</source>
        <translation>Während Sie ein Rätsel lösen, können Sie keines löschen!
Schließen Sie alle Rätsel auf dem Desktop!</translation>
    </message>
    <message>
        <source>The puzzle could not be deleted from the book.
%1</source>
        <translation>Das Rätsel konnte nicht aus dem Buch gelöscht werden.
%1</translation>
    </message>
</context>
<context>
    <name>vx::Fonts</name>
    <message>
        <source>Please Wait ... Fonts are loading</source>
        <translation>Bitte warten ... Schriftarten werden geladen</translation>
    </message>
    <message>
        <source>Puzzle Font</source>
        <translation>Rätselschrift</translation>
    </message>
    <message>
        <source>Current Font Name:</source>
        <translation>Aktuelle Schriftart:</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Vorschau:</translation>
    </message>
    <message>
        <source>Change Word List Font:</source>
        <translation>Schrift der Wortliste ändern:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>vx::GridBox</name>
    <message>
        <source>Puzzle grid</source>
        <translation>Rätselgitter</translation>
    </message>
</context>
<context>
    <name>vx::GridRandom</name>
    <message>
        <source>Fill grid with random characters</source>
        <translation>Gitter mit Zufallszeichen füllen</translation>
    </message>
    <message>
        <source>Letters only</source>
        <translation>Nur Buchstaben</translation>
    </message>
    <message>
        <source>Numbers only</source>
        <translation>Nur Ziffern</translation>
    </message>
    <message>
        <source>Mix of numbers and letters</source>
        <translation>Ziffern und Buchstaben gemischt</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>vx::HelpWindow</name>
    <message>
        <source>Vexillograndiana! Help</source>
        <translation>Vexillograndiana! Hilfe</translation>
    </message>
    <message>
        <source>Help Page Not Found</source>
        <translation>Hilfeseite nicht gefunden</translation>
    </message>
    <message>
        <source>&lt;p&gt;The help folder &lt;b&gt;%1&lt;/b&gt; could not be found, so the help file &lt;b&gt;%2&lt;/b&gt; could not be found either.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Der Hilfeordner &lt;b&gt;%1&lt;/b&gt; wurde nicht gefunden, daher auch nicht die Hilfedatei &lt;b&gt;%2&lt;/b&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;The help file &lt;b&gt;%1&lt;/b&gt; could not be found.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Die Hilfedatei &lt;b&gt;%1&lt;/b&gt; wurde nicht gefunden.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;The help pages are kept in the folder &lt;b&gt;help&lt;/b&gt; inside the program&apos;s folder. Copy that folder again from the program&apos;s installation to bring them back.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Die Hilfeseiten liegen im Ordner &lt;b&gt;help&lt;/b&gt; im Programmordner. Kopieren Sie diesen Ordner erneut aus der Installation des Programms, um sie wiederherzustellen.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;a href=&quot;%1&quot;&gt;Go to the contents page&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;a href=&quot;%1&quot;&gt;Zum Inhaltsverzeichnis&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Outside the Help</source>
        <translation>Außerhalb der Hilfe</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt; is not part of the help, so it is not opened.</source>
        <translation>&lt;b&gt;%1&lt;/b&gt; gehört nicht zur Hilfe und wird daher nicht geöffnet.</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Weiter</translation>
    </message>
    <message>
        <source>&amp;Search:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>Type a word to look for</source>
        <translation>Suchbegriff eingeben</translation>
    </message>
    <message>
        <source>Type a word into the search box to find the pages that mention it.</source>
        <translation>Geben Sie ein Wort in das Suchfeld ein, um die Seiten zu finden, die es erwähnen.</translation>
    </message>
    <message>
        <source>No page contains all of these words.</source>
        <translation>Keine Seite enthält alle diese Wörter.</translation>
    </message>
    <message>
        <source>1 page found. Click it to open it.</source>
        <translation>1 Seite gefunden. Zum Öffnen anklicken.</translation>
    </message>
    <message>
        <source>%1 pages found. Click one to open it.</source>
        <translation>%1 Seiten gefunden. Zum Öffnen eine anklicken.</translation>
    </message>
</context>
<context>
    <name>vx::InputFormBase</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>vx::Main</name>
    <message>
        <source>Vexillograndiana!</source>
        <translation>Vexillograndiana!</translation>
    </message>
    <message>
        <source>%1

usage: vexillograndiana [--appdir DIR] [BOOK.pbk]</source>
        <translation>%1

Aufruf: vexillograndiana [--appdir ORDNER] [BUCH.pbk]</translation>
    </message>
</context>
<context>
    <name>vx::MainModule</name>
    <message>
        <source>Error</source>
        <comment>the last word of the title of every error message</comment>
        <translation>fehler</translation>
    </message>
</context>
<context>
    <name>vx::Mainform</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New (Clear All Puzzles)</source>
        <translation>&amp;Neu (alle Rätsel schließen)</translation>
    </message>
    <message>
        <source>&amp;Open (Load a New Puzzle Book)</source>
        <translation>Ö&amp;ffnen (neues Rätselbuch laden)</translation>
    </message>
    <message>
        <source>&amp;Save (Work On Puzzle Later)</source>
        <translation>&amp;Speichern (später weiterlösen)</translation>
    </message>
    <message>
        <source>&amp;Close (a Particular Puzzle)</source>
        <translation>S&amp;chließen (ein bestimmtes Rätsel)</translation>
    </message>
    <message>
        <source>&amp;Get a Puzzle...</source>
        <translation>Rätsel &amp;holen...</translation>
    </message>
    <message>
        <source>&amp;Forward One Puzzle</source>
        <translation>Ein Rätsel &amp;vor</translation>
    </message>
    <message>
        <source>&amp;Backward One Puzzle</source>
        <translation>Ein Rätsel &amp;zurück</translation>
    </message>
    <message>
        <source>&amp;Print (a Loaded Puzzle)...</source>
        <translation>&amp;Drucken (ein geladenes Rätsel)...</translation>
    </message>
    <message>
        <source>E&amp;xit Vexillograndiana!</source>
        <translation>Vexillograndiana! &amp;beenden</translation>
    </message>
    <message>
        <source>&amp;Show</source>
        <translation>&amp;Anzeigen</translation>
    </message>
    <message>
        <source>Show a &amp;Word</source>
        <translation>Ein &amp;Wort zeigen</translation>
    </message>
    <message>
        <source>Show &amp;Entire Puzzle</source>
        <translation>&amp;Ganzes Rätsel zeigen</translation>
    </message>
    <message>
        <source>Show &amp;Hidden Word/Phrase</source>
        <translation>&amp;Verstecktes Wort/versteckten Satz zeigen</translation>
    </message>
    <message>
        <source>Pu&amp;zzle Stats...</source>
        <translation>Rätsel&amp;statistik...</translation>
    </message>
    <message>
        <source>&amp;Arrange Puzzles</source>
        <translation>Rätsel &amp;anordnen</translation>
    </message>
    <message>
        <source>&amp;Get Puzzle At Program Start</source>
        <translation>Rätsel beim &amp;Programmstart holen</translation>
    </message>
    <message>
        <source>&amp;Show Stats When Loading Puzzle</source>
        <translation>&amp;Statistik beim Laden eines Rätsels zeigen</translation>
    </message>
    <message>
        <source>Show &amp;Picture</source>
        <translation>&amp;Bild zeigen</translation>
    </message>
    <message>
        <source>Show &amp;Toolbar</source>
        <translation>&amp;Werkzeugleiste zeigen</translation>
    </message>
    <message>
        <source>Show Status &amp;Bar</source>
        <translation>Status&amp;leiste zeigen</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>Puzzle &amp;Font...</source>
        <translation>Rätsel&amp;schrift...</translation>
    </message>
    <message>
        <source>Set the &amp;Timer...</source>
        <translation>&amp;Zeitvorgabe einstellen...</translation>
    </message>
    <message>
        <source>C&amp;ircling Method...</source>
        <translation>&amp;Einkreisen...</translation>
    </message>
    <message>
        <source>Set &amp;Paths...</source>
        <translation>&amp;Pfade festlegen...</translation>
    </message>
    <message>
        <source>&amp;Sound...</source>
        <translation>&amp;Klänge...</translation>
    </message>
    <message>
        <source>&amp;Drag and Drop</source>
        <translation>Zie&amp;hen und Ablegen</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Copy Puzzle Grid as Bit&amp;map</source>
        <translation>Rätselgitter als &amp;Bild kopieren</translation>
    </message>
    <message>
        <source>Copy Puzzle Grid as Te&amp;xt</source>
        <translation>Rätselgitter als &amp;Text kopieren</translation>
    </message>
    <message>
        <source>Copy Word&amp;list</source>
        <translation>&amp;Wortliste kopieren</translation>
    </message>
    <message>
        <source>&amp;Build</source>
        <translation>&amp;Erstellen</translation>
    </message>
    <message>
        <source>Build A Puzzle...</source>
        <translation>Rätsel erstellen...</translation>
    </message>
    <message>
        <source>From &amp;Scratch...</source>
        <translation>&amp;Von Grund auf...</translation>
    </message>
    <message>
        <source>From an &amp;ASCII text file...</source>
        <translation>Aus einer &amp;ASCII-Textdatei...</translation>
    </message>
    <message>
        <source>Typing a &amp;Wordlist...</source>
        <translation>&amp;Wortliste eintippen...</translation>
    </message>
    <message>
        <source>Using a &amp;Dictionary...</source>
        <translation>Mit dem Wörter&amp;buch...</translation>
    </message>
    <message>
        <source>&amp;Edit Puzzle...</source>
        <translation>Rätsel &amp;bearbeiten...</translation>
    </message>
    <message>
        <source>De&amp;lete Puzzle...</source>
        <translation>Rätsel &amp;löschen...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Search For Help On...</source>
        <translation>&amp;Suchen nach Hilfe zu...</translation>
    </message>
    <message>
        <source>&amp;Obtaining Technical Support...</source>
        <translation>&amp;Technische Unterstützung...</translation>
    </message>
    <message>
        <source>&amp;About Vexillograndiana!</source>
        <translation>Ü&amp;ber Vexillograndiana!</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>Clear All Puzzles</source>
        <translation>Alle Rätsel schließen</translation>
    </message>
    <message>
        <source>Open Puzzle Book</source>
        <translation>Rätselbuch öffnen</translation>
    </message>
    <message>
        <source>Save For Later</source>
        <translation>Für später speichern</translation>
    </message>
    <message>
        <source>Print a Puzzle</source>
        <translation>Rätsel drucken</translation>
    </message>
    <message>
        <source>Get a Puzzle</source>
        <translation>Rätsel holen</translation>
    </message>
    <message>
        <source>Forward One Puzzle</source>
        <translation>Ein Rätsel vor</translation>
    </message>
    <message>
        <source>Back One Puzzle</source>
        <translation>Ein Rätsel zurück</translation>
    </message>
    <message>
        <source>Show a Word</source>
        <translation>Ein Wort zeigen</translation>
    </message>
    <message>
        <source>Show Entire Puzzle</source>
        <translation>Ganzes Rätsel zeigen</translation>
    </message>
    <message>
        <source>Show Hidden Word</source>
        <translation>Verstecktes Wort zeigen</translation>
    </message>
    <message>
        <source>Puzzle Stats</source>
        <translation>Rätselstatistik</translation>
    </message>
    <message>
        <source>Puzzle Font</source>
        <translation>Rätselschrift</translation>
    </message>
    <message>
        <source>Set the Timer</source>
        <translation>Zeitvorgabe einstellen</translation>
    </message>
    <message>
        <source>Circling Method</source>
        <translation>Einkreisen</translation>
    </message>
    <message>
        <source>Define Sounds</source>
        <translation>Klänge festlegen</translation>
    </message>
    <message>
        <source>Timer is ON</source>
        <translation>Zeitvorgabe EIN</translation>
    </message>
    <message>
        <source>Timer is OFF</source>
        <translation>Zeitvorgabe AUS</translation>
    </message>
    <message>
        <source> No Book Loaded</source>
        <translation> Kein Buch geladen</translation>
    </message>
    <message>
        <source>The book %1 is no longer there; it was removed from the list of recent books.</source>
        <translation>Das Buch %1 ist nicht mehr vorhanden; es wurde aus der Liste der zuletzt geöffneten Bücher entfernt.</translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <translation>&amp;%1 %2</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>V&amp;ergrößern</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>A&amp;ctual Size</source>
        <translation>&amp;Originalgröße</translation>
    </message>
</context>
<context>
    <name>vx::OKForm</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>vx::OpenForm</name>
    <message>
        <source>Select a WAV File</source>
        <translation>WAV-Datei wählen</translation>
    </message>
    <message>
        <source>Select an ASCII Text File</source>
        <translation>ASCII-Textdatei wählen</translation>
    </message>
    <message>
        <source>Select a Picture File</source>
        <translation>Bilddatei wählen</translation>
    </message>
    <message>
        <source>Select a Puzzle Book</source>
        <translation>Rätselbuch wählen</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Picture Preview:</source>
        <translation>Bildvorschau:</translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation>Vorscha&amp;u</translation>
    </message>
    <message>
        <source>File &amp;Name:</source>
        <translation>Datei&amp;name:</translation>
    </message>
    <message>
        <source>List Files of &amp;Type:</source>
        <translation>Datei&amp;typ:</translation>
    </message>
    <message>
        <source>&amp;Directories:</source>
        <translation>&amp;Verzeichnisse:</translation>
    </message>
    <message>
        <source>Dri&amp;ves:</source>
        <translation>&amp;Laufwerke:</translation>
    </message>
    <message>
        <source>The folder %1 cannot be read!
Choose another folder.</source>
        <translation>Der Ordner %1 kann nicht gelesen werden!
Wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>Directory Error</source>
        <translation>Verzeichnisfehler</translation>
    </message>
    <message>
        <source>The drive %1 cannot be read!
Choose another drive.</source>
        <translation>Das Laufwerk %1 kann nicht gelesen werden!
Wählen Sie ein anderes Laufwerk.</translation>
    </message>
    <message>
        <source>Drive Error</source>
        <translation>Laufwerksfehler</translation>
    </message>
    <message>
        <source>No filename has been specified.  Choose a filename from the filelist.</source>
        <translation>Es wurde kein Dateiname angegeben.  Wählen Sie einen Dateinamen aus der Dateiliste.</translation>
    </message>
    <message>
        <source>Missing Filename</source>
        <translation>Dateiname fehlt</translation>
    </message>
    <message>
        <source>The specified file does not exist!  Choose a file from the filelist!</source>
        <translation>Die angegebene Datei gibt es nicht!  Wählen Sie eine Datei aus der Dateiliste!</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Wav files (*.wav)</source>
        <translation>WAV-Dateien (*.wav)</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>All Picture Files (*.bmp;*.wmf;*.ico)</source>
        <translation>Alle Bilddateien (*.bmp;*.wmf;*.ico)</translation>
    </message>
    <message>
        <source>Bitmap files (*.bmp)</source>
        <translation>Bitmap-Dateien (*.bmp)</translation>
    </message>
    <message>
        <source>Metafiles (*.wmf)</source>
        <translation>Metadateien (*.wmf)</translation>
    </message>
    <message>
        <source>Icons (*.ico)</source>
        <translation>Symbole (*.ico)</translation>
    </message>
    <message>
        <source>Puzzle books (*.pbk)</source>
        <translation>Rätselbücher (*.pbk)</translation>
    </message>
</context>
<context>
    <name>vx::Opening</name>
    <message>
        <source>Word-search puzzles  •  v2.01</source>
        <translation>Buchstabensalat-Rätsel  •  v2.01</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Wird geladen...</translation>
    </message>
</context>
<context>
    <name>vx::OutputCommands</name>
    <message>
        <source>Load a puzzle onto the desktop!</source>
        <translation>Laden Sie ein Rätsel auf den Desktop!</translation>
    </message>
    <message>
        <source>No Puzzles Loaded</source>
        <translation>Keine Rätsel geladen</translation>
    </message>
    <message>
        <source>Clipboard Error</source>
        <translation>Zwischenablagefehler</translation>
    </message>
    <message>
        <source>The clipboard did not take the data</source>
        <translation>Die Zwischenablage hat die Daten nicht angenommen</translation>
    </message>
    <message>
        <source>The puzzle has no grid picture</source>
        <translation>Das Rätsel hat kein Gitterbild</translation>
    </message>
    <message>
        <source>An error has occured copying the puzzle grid to the clipboard!
The error reported is: %1</source>
        <translation>Beim Kopieren des Rätselgitters in die Zwischenablage ist ein Fehler aufgetreten!
Gemeldeter Fehler: %1</translation>
    </message>
</context>
<context>
    <name>vx::PageLayout</name>
    <message>
        <source>No hidden words or phrases</source>
        <translation>Keine versteckten Wörter oder Sätze</translation>
    </message>
    <message>
        <source>No puzzle description</source>
        <translation>Keine Rätselbeschreibung</translation>
    </message>
    <message>
        <source>page %1</source>
        <translation>Seite %1</translation>
    </message>
</context>
<context>
    <name>vx::Paths</name>
    <message>
        <source>Set Paths</source>
        <translation>Pfade festlegen</translation>
    </message>
    <message>
        <source>Choose a directory</source>
        <translation>Verzeichnis wählen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The path %1 does not exist!  Try again!</source>
        <translation>Den Pfad %1 gibt es nicht!  Versuchen Sie es noch einmal!</translation>
    </message>
    <message>
        <source>Path for Vexillograndiana! Puzzle Books (*.pbk):</source>
        <translation>Pfad für die Rätselbücher von Vexillograndiana! (*.pbk):</translation>
    </message>
    <message>
        <source>Path for Vexillograndiana! Sound Files (*.WAV):</source>
        <translation>Pfad für die Klangdateien von Vexillograndiana! (*.WAV):</translation>
    </message>
</context>
<context>
    <name>vx::PrinterForm</name>
    <message>
        <source>Print a Puzzle</source>
        <translation>Rätsel drucken</translation>
    </message>
    <message>
        <source>Puzzle to Print:</source>
        <translation>Zu druckendes Rätsel:</translation>
    </message>
    <message>
        <source>Current Printer:</source>
        <translation>Aktueller Drucker:</translation>
    </message>
    <message>
        <source>Printer Font:</source>
        <translation>Druckerschrift:</translation>
    </message>
    <message>
        <source>Number of Copies:</source>
        <translation>Anzahl der Exemplare:</translation>
    </message>
    <message>
        <source>Print without answers</source>
        <translation>Ohne Lösungen drucken</translation>
    </message>
    <message>
        <source>Print with answers</source>
        <translation>Mit Lösungen drucken</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>[No Title]</source>
        <translation>[Kein Titel]</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Als PDF speichern</translation>
    </message>
    <message>
        <source> answers</source>
        <translation> Lösungen</translation>
    </message>
    <message>
        <source>An error has occured during the printing process.
Make sure your printer is connected and turned on.</source>
        <translation>Beim Drucken ist ein Fehler aufgetreten.
Prüfen Sie, ob der Drucker angeschlossen und eingeschaltet ist.</translation>
    </message>
    <message>
        <source>Printer Error</source>
        <translation>Druckerfehler</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Ohne Titel</translation>
    </message>
</context>
<context>
    <name>vx::Profile</name>
    <message>
        <source>The file KV20.INI could not be found in the %1 directory.
A default file will be created.</source>
        <translation>Die Datei KV20.INI wurde im Verzeichnis %1 nicht gefunden.
Eine Standarddatei wird angelegt.</translation>
    </message>
    <message>
        <source>The file KV20.INI in the %1 directory cannot be used:
%2.
The program goes on with its default settings
and leaves the file as it is.</source>
        <translation>Die Datei KV20.INI im Verzeichnis %1 kann nicht verwendet werden:
%2.
Das Programm arbeitet mit den Standardeinstellungen weiter
und lässt die Datei unverändert.</translation>
    </message>
    <message>
        <source>it is larger than %1 KB</source>
        <translation>sie ist größer als %1 KB</translation>
    </message>
    <message>
        <source>it cannot be read as a settings file</source>
        <translation>sie lässt sich nicht als Einstellungsdatei lesen</translation>
    </message>
    <message>
        <source>INI file missing</source>
        <translation>INI-Datei fehlt</translation>
    </message>
</context>
<context>
    <name>vx::Program</name>
    <message>
        <source>--appdir needs a folder</source>
        <translation>--appdir braucht einen Ordner</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>%1 is not a local file</source>
        <translation>%1 ist keine lokale Datei</translation>
    </message>
    <message>
        <source>only one puzzle book can be opened</source>
        <translation>es kann nur ein Rätselbuch geöffnet werden</translation>
    </message>
    <message>
        <source>You are already running Vexillograndiana!</source>
        <translation>Vexillograndiana! läuft bereits!</translation>
    </message>
    <message>
        <source>INI file unusable</source>
        <translation>INI-Datei unbrauchbar</translation>
    </message>
    <message>
        <source>Settings Folder</source>
        <translation>Einstellungsordner</translation>
    </message>
</context>
<context>
    <name>vx::PuzzleForm</name>
    <message>
        <source>Words to find</source>
        <translation>Zu findende Wörter</translation>
    </message>
    <message>
        <source>Timer is OFF</source>
        <translation>Zeitvorgabe AUS</translation>
    </message>
    <message>
        <source>{No Title}</source>
        <translation>{Kein Titel}</translation>
    </message>
    <message>
        <source>Solving a Puzzle</source>
        <translation>Rätsel lösen</translation>
    </message>
    <message>
        <source>%1 found, 1 word left</source>
        <translation>%1 gefunden, noch 1 Wort</translation>
    </message>
    <message>
        <source>%1 found, %2 words left</source>
        <translation>%1 gefunden, noch %2 Wörter</translation>
    </message>
    <message>
        <source> %1 - Puzzle #%2 of %3</source>
        <translation> %1 - Rätsel Nr. %2 von %3</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Ohne Titel</translation>
    </message>
</context>
<context>
    <name>vx::RandomBuild</name>
    <message>
        <source>The puzzle is now being built.  Please be patient, as it might take a while.  Press ESC to abort.</source>
        <translation>Das Rätsel wird jetzt erstellt.  Bitte haben Sie etwas Geduld, das kann eine Weile dauern.  ESC bricht ab.</translation>
    </message>
    <message>
        <source>Puzzle Building has been aborted.</source>
        <translation>Das Erstellen des Rätsels wurde abgebrochen.</translation>
    </message>
    <message>
        <source>ESC was pressed</source>
        <translation>ESC wurde gedrückt</translation>
    </message>
</context>
<context>
    <name>vx::Randomform</name>
    <message>
        <source>Build a New Puzzle</source>
        <translation>Neues Rätsel erstellen</translation>
    </message>
    <message>
        <source>Random Puzzle Generation</source>
        <translation>Zufallsrätsel erzeugen</translation>
    </message>
    <message>
        <source>Puzzle &amp;Book to Store Puzzle In:</source>
        <translation>&amp;Rätselbuch zum Speichern des Rätsels:</translation>
    </message>
    <message>
        <source>Puzzle &amp;Width in Characters:</source>
        <translation>&amp;Breite des Rätsels in Zeichen:</translation>
    </message>
    <message>
        <source>Puzzle &amp;Height in Characters:</source>
        <translation>&amp;Höhe des Rätsels in Zeichen:</translation>
    </message>
    <message>
        <source>Puzzle &amp;Title:</source>
        <translation>Rätsel&amp;titel:</translation>
    </message>
    <message>
        <source>Puzzle &amp;Description:</source>
        <translation>Rätselbe&amp;schreibung:</translation>
    </message>
    <message>
        <source>Puzzle &amp;Picture</source>
        <translation>Rätselb&amp;ild</translation>
    </message>
    <message>
        <source>Choose a picture file</source>
        <translation>Bilddatei wählen</translation>
    </message>
    <message>
        <source>Puzzle Type:</source>
        <translation>Rätselart:</translation>
    </message>
    <message>
        <source>Letter Puzzle</source>
        <translation>Buchstabenrätsel</translation>
    </message>
    <message>
        <source>Number Puzzle</source>
        <translation>Zahlenrätsel</translation>
    </message>
    <message>
        <source>Word Density:</source>
        <translation>Wortdichte:</translation>
    </message>
    <message>
        <source>H&amp;igh</source>
        <translation>Ho&amp;ch</translation>
    </message>
    <message>
        <source>&amp;Medium</source>
        <translation>&amp;Mittel</translation>
    </message>
    <message>
        <source>L&amp;ow</source>
        <translation>&amp;Niedrig</translation>
    </message>
    <message>
        <source>Puzzle Complexity:</source>
        <translation>Schwierigkeit:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Choose or type the name of a puzzle book!</source>
        <translation>Wählen Sie ein Rätselbuch oder geben Sie seinen Namen ein!</translation>
    </message>
    <message>
        <source>The puzzle book %1 does not exist!
Do you wish to create a new book?</source>
        <translation>Das Rätselbuch %1 gibt es nicht!
Möchten Sie ein neues Buch anlegen?</translation>
    </message>
    <message>
        <source>Puzzle Book Not Found</source>
        <translation>Rätselbuch nicht gefunden</translation>
    </message>
    <message>
        <source>An error has occured while creating a puzzle book!
The book has not been created.  Make sure there is available
hard disk space!</source>
        <translation>Beim Anlegen des Rätselbuchs ist ein Fehler aufgetreten!
Das Buch wurde nicht angelegt.  Sorgen Sie für freien
Speicherplatz auf der Festplatte!</translation>
    </message>
    <message>
        <source>File Error</source>
        <translation>Dateifehler</translation>
    </message>
    <message>
        <source>The puzzle book %1 cannot be written to!
Choose another book, or make this one writable.</source>
        <translation>In das Rätselbuch %1 kann nicht geschrieben werden!
Wählen Sie ein anderes Buch oder machen Sie dieses beschreibbar.</translation>
    </message>
    <message>
        <source>The picture file %1
does not exist!</source>
        <translation>Die Bilddatei %1
gibt es nicht!</translation>
    </message>
    <message>
        <source>The file %1 is not a picture!
Choose a bitmap (.bmp), an icon (.ico) or a metafile (.wmf).</source>
        <translation>Die Datei %1 ist kein Bild!
Wählen Sie ein Bitmap (.bmp), ein Symbol (.ico) oder eine Metadatei (.wmf).</translation>
    </message>
    <message>
        <source>An error has occured processing the puzzle picture.
Make sure you have free hard disk space.</source>
        <translation>Beim Verarbeiten des Rätselbilds ist ein Fehler aufgetreten.
Sorgen Sie für freien Speicherplatz auf der Festplatte.</translation>
    </message>
    <message>
        <source>The picture chosen is too large!  Choose a smaller bitmap!</source>
        <translation>Das gewählte Bild ist zu groß!  Wählen Sie ein kleineres Bitmap!</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
</context>
<context>
    <name>vx::ShowIt</name>
    <message>
        <source>Click here when done</source>
        <translation>Hier klicken, wenn fertig</translation>
    </message>
</context>
<context>
    <name>vx::SolveCommands</name>
    <message>
        <source>The puzzle stays open: its progress cannot be saved into it.</source>
        <translation>Das Rätsel bleibt geöffnet: Sein Fortschritt kann nicht darin gespeichert werden.</translation>
    </message>
    <message>
        <source>Select a word from the word list first!</source>
        <translation>Wählen Sie zuerst ein Wort aus der Wortliste!</translation>
    </message>
    <message>
        <source>Show a Word</source>
        <translation>Ein Wort zeigen</translation>
    </message>
    <message>
        <source>Solve a Puzzle</source>
        <translation>Rätsel lösen</translation>
    </message>
    <message>
        <source>All the words will be revealed!  Continue?</source>
        <translation>Alle Wörter werden aufgedeckt!  Fortfahren?</translation>
    </message>
    <message>
        <source>Show Entire Puzzle</source>
        <translation>Ganzes Rätsel zeigen</translation>
    </message>
    <message>
        <source>There is no hidden word or phrase in this puzzle!</source>
        <translation>Dieses Rätsel enthält kein verstecktes Wort und keinen versteckten Satz!</translation>
    </message>
    <message>
        <source>Show Hidden Word</source>
        <translation>Verstecktes Wort zeigen</translation>
    </message>
    <message>
        <source>The puzzle will be closed as if you had solved it without help. Continue?</source>
        <translation>Das Rätsel wird geschlossen, als hätten Sie es ohne Hilfe gelöst. Fortfahren?</translation>
    </message>
    <message>
        <source>The Hidden Word/Phrase is: 
%1</source>
        <translation>Das versteckte Wort bzw. der versteckte Satz lautet: 
%1</translation>
    </message>
</context>
<context>
    <name>vx::Solving</name>
    <message>
        <source>Disk Error</source>
        <translation>Datenträgerfehler</translation>
    </message>
    <message>
        <source>Type in the Hidden Word</source>
        <translation>Verstecktes Wort eingeben</translation>
    </message>
    <message>
        <source>This is try number %1</source>
        <translation>Dies ist Versuch Nr. %1</translation>
    </message>
    <message>
        <source>Sorry!  You have not solved the puzzle!  Give it another try!</source>
        <translation>Schade!  Sie haben das Rätsel nicht gelöst!  Versuchen Sie es noch einmal!</translation>
    </message>
    <message>
        <source>The puzzle is solved.</source>
        <translation>Das Rätsel ist gelöst.</translation>
    </message>
    <message>
        <source>You have solved the puzzle!  View it before closing?</source>
        <translation>Sie haben das Rätsel gelöst!  Vor dem Schließen noch ansehen?</translation>
    </message>
    <message>
        <source>Solve a Puzzle</source>
        <translation>Rätsel lösen</translation>
    </message>
    <message>
        <source>Read-Only Book</source>
        <translation>Schreibgeschütztes Buch</translation>
    </message>
    <message>
        <source>You can solve its puzzles, but no progress can be saved.</source>
        <translation>Sie können seine Rätsel lösen, aber kein Fortschritt kann gespeichert werden.</translation>
    </message>
    <message>
        <source>The progress of this puzzle could not be saved.</source>
        <translation>Der Fortschritt dieses Rätsels konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The solved puzzle cannot be counted in it.</source>
        <translation>Das gelöste Rätsel kann darin nicht gezählt werden.</translation>
    </message>
    <message>
        <source>The solved puzzle could not be counted in the book.</source>
        <translation>Das gelöste Rätsel konnte im Buch nicht gezählt werden.</translation>
    </message>
    <message>
        <source>The saved progress of this puzzle could not be cleared.</source>
        <translation>Der gespeicherte Fortschritt dieses Rätsels konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>The progress of this puzzle cannot be saved.</source>
        <translation>Der Fortschritt dieses Rätsels kann nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Do you want to save this puzzle to work on later?</source>
        <translation>Möchten Sie dieses Rätsel speichern, um später daran weiterzuarbeiten?</translation>
    </message>
    <message>
        <source> No Book Loaded</source>
        <translation> Kein Buch geladen</translation>
    </message>
    <message>
        <source>This puzzle has a hidden word or phrase.  You will have 3 attempts to type the hidden word below.</source>
        <translation>Dieses Rätsel enthält ein verstecktes Wort oder einen versteckten Satz.  Sie haben 3 Versuche, das versteckte Wort unten einzugeben.</translation>
    </message>
    <message>
        <source>The puzzle book
%1
cannot be written: %2.
%3</source>
        <translation>In das Rätselbuch
%1
kann nicht geschrieben werden: %2.
%3</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Ohne Titel</translation>
    </message>
    <message>
        <source>Save Puzzle - &apos;%1&apos;</source>
        <translation>Rätsel speichern - &apos;%1&apos;</translation>
    </message>
    <message>
        <source>
The error reported is: %1</source>
        <translation>
Gemeldeter Fehler: %1</translation>
    </message>
</context>
<context>
    <name>vx::Soundform</name>
    <message>
        <source>Program Loading:</source>
        <translation>Programmstart:</translation>
    </message>
    <message>
        <source>Program Unloading:</source>
        <translation>Programmende:</translation>
    </message>
    <message>
        <source>Finding a Word:</source>
        <translation>Wort gefunden:</translation>
    </message>
    <message>
        <source>Finishing a Puzzle:</source>
        <translation>Rätsel beendet:</translation>
    </message>
    <message>
        <source>Starting a Puzzle:</source>
        <translation>Rätsel begonnen:</translation>
    </message>
    <message>
        <source>Puzzle Built:</source>
        <translation>Rätsel erstellt:</translation>
    </message>
    <message>
        <source>Letter Clicking:</source>
        <translation>Buchstabe angeklickt:</translation>
    </message>
    <message>
        <source>Errors:</source>
        <translation>Fehler:</translation>
    </message>
    <message>
        <source>Define Sounds</source>
        <translation>Klänge festlegen</translation>
    </message>
    <message>
        <source>Sound Switch:</source>
        <translation>Klänge:</translation>
    </message>
    <message>
        <source>ON/OFF</source>
        <translation>EIN/AUS</translation>
    </message>
    <message>
        <source>Select a WAV File</source>
        <translation>WAV-Datei wählen</translation>
    </message>
    <message>
        <source>Current WAV Path:</source>
        <translation>Aktueller WAV-Pfad:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>The file %1 does not exist!  Try again!</source>
        <translation>Die Datei %1 gibt es nicht!  Versuchen Sie es noch einmal!</translation>
    </message>
</context>
<context>
    <name>vx::Stats</name>
    <message>
        <source>Puzzle Stats</source>
        <translation>Rätselstatistik</translation>
    </message>
    <message>
        <source>Puzzle Width in Chars:</source>
        <translation>Breite des Rätsels in Zeichen:</translation>
    </message>
    <message>
        <source>Puzzle Height in Chars:</source>
        <translation>Höhe des Rätsels in Zeichen:</translation>
    </message>
    <message>
        <source>Number of words:</source>
        <translation>Anzahl der Wörter:</translation>
    </message>
    <message>
        <source>Is there a hidden word/phrase?</source>
        <translation>Verstecktes Wort/versteckter Satz?</translation>
    </message>
    <message>
        <source>Number of times solved:</source>
        <translation>So oft gelöst:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No clue is available for the hidden word</source>
        <translation>Zum versteckten Wort gibt es keinen Hinweis</translation>
    </message>
    <message>
        <source>No puzzle description</source>
        <translation>Keine Rätselbeschreibung</translation>
    </message>
    <message>
        <source>The Hidden Word Clue is: &apos;%1&apos;</source>
        <translation>Der Hinweis auf das versteckte Wort lautet: &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>vx::StatusPanel</name>
    <message>
        <source>Time Left</source>
        <translation>Restzeit</translation>
    </message>
</context>
<context>
    <name>vx::SystemInfo</name>
    <message>
        <source>Version %1 - 32 bit version</source>
        <translation>Version %1 - 32-Bit-Version</translation>
    </message>
    <message>
        <source>Intel Pentium or Higher</source>
        <translation>Intel Pentium oder höher</translation>
    </message>
</context>
<context>
    <name>vx::TimerForm</name>
    <message>
        <source>Set the Timer</source>
        <translation>Zeitvorgabe einstellen</translation>
    </message>
    <message>
        <source>ON/OFF</source>
        <translation>EIN/AUS</translation>
    </message>
    <message>
        <source>YES/NO</source>
        <translation>JA/NEIN</translation>
    </message>
    <message>
        <source>Timer Switch:</source>
        <translation>Zeitvorgabe:</translation>
    </message>
    <message>
        <source>Graphical Clock?</source>
        <translation>Grafische Uhr?</translation>
    </message>
    <message>
        <source>Set absolute time</source>
        <translation>Feste Gesamtzeit</translation>
    </message>
    <message>
        <source>Set time per word in puzzle</source>
        <translation>Zeit pro Wort im Rätsel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Time to solve entire puzzle (in Mins)</source>
        <translation>Zeit für das ganze Rätsel (in Minuten)</translation>
    </message>
    <message>
        <source>Time allowed per word (in Seconds)</source>
        <translation>Zeit pro Wort (in Sekunden)</translation>
    </message>
    <message>
        <source>The time you have entered is too large!  Please re-enter!</source>
        <translation>Die eingegebene Zeit ist zu groß!  Bitte neu eingeben!</translation>
    </message>
    <message>
        <source>Set The Timer</source>
        <translation>Zeitvorgabe einstellen</translation>
    </message>
</context>
<context>
    <name>vx::Timing</name>
    <message>
        <source>Sorry!  You have run out of time for this puzzle!</source>
        <translation>Schade!  Die Zeit für dieses Rätsel ist abgelaufen!</translation>
    </message>
    <message>
        <source>Timed Puzzle</source>
        <translation>Rätsel auf Zeit</translation>
    </message>
</context>
<context>
    <name>vx::YesNoForm</name>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
</context>
</TS>
