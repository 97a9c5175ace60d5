<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AnalyzeVerb</name>
    <message>
        <source>1st channel</source>
        <translation>1-й канал</translation>
    </message>
    <message>
        <source>2nd channel</source>
        <translation>2-й канал</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Скорость</translation>
    </message>
    <message>
        <source>Speed tip</source>
        <translation>Подсказка к скорости</translation>
    </message>
    <message>
        <source>Time error</source>
        <translation>Погрешность времени</translation>
    </message>
    <message>
        <source>Time error tip</source>
        <translation>Подсказка к погрешности времени</translation>
    </message>
    <message>
        <source>Speed error</source>
        <translation>Погрешность скорости</translation>
    </message>
    <message>
        <source>Speed error tip</source>
        <translation>Подсказка к погрешности скорости</translation>
    </message>
    <message>
        <source>Speed meter</source>
        <translation>Шкала скорости</translation>
    </message>
    <message>
        <source>Base model</source>
        <translation>Модель для сравнения</translation>
    </message>
    <message>
        <source>none (too little of the wave around the impulses)</source>
        <translation>нет (слишком мало записи вокруг импульсов)</translation>
    </message>
    <message>
        <source>, disagrees: noise probably set the threshold figure off early</source>
        <translation>, расходится с пороговым значением: вероятно, шум дал ранний запуск</translation>
    </message>
    <message>
        <source>, in doubt: </source>
        <translation>, сомнительно: </translation>
    </message>
    <message>
        <source>, 2nd channel first</source>
        <translation>, 2-й канал первым</translation>
    </message>
    <message>
        <source>Precise speed</source>
        <translation>Точная скорость</translation>
    </message>
</context>
<context>
    <name>CalibrateVerb</name>
    <message>
        <source>Noise: </source>
        <translation>Уровень шума: </translation>
    </message>
    <message>
        <source>Skip: </source>
        <translation>Пропуск: </translation>
    </message>
</context>
<context>
    <name>CliOptions</name>
    <message>
        <source>%s: %s is outside the range %s</source>
        <translation>%s: %s вне диапазона %s</translation>
    </message>
    <message>
        <source>%s: %s is not one of %s</source>
        <translation>%s: %s — допустимо одно из: %s</translation>
    </message>
    <message>
        <source>%s: missing arguments (usage: tarvik-cli %s)</source>
        <translation>%s: не хватает аргументов (использование: tarvik-cli %s)</translation>
    </message>
    <message>
        <source>%s: too many arguments (usage: tarvik-cli %s)</source>
        <translation>%s: слишком много аргументов (использование: tarvik-cli %s)</translation>
    </message>
    <message>
        <source>%s: %s is not a whole number</source>
        <translation>%s: %s — не целое число</translation>
    </message>
    <message>
        <source>--skew: %s is not a number of samples such as 0.75 or -1</source>
        <translation>--skew: %s — не число отсчётов вида 0.75 или -1</translation>
    </message>
    <message>
        <source>--skew-err: %s is not a number of samples such as 0.05</source>
        <translation>--skew-err: %s — не число отсчётов вида 0.05</translation>
    </message>
    <message>
        <source>%s given twice</source>
        <translation>%s указан дважды</translation>
    </message>
    <message>
        <source>skew: --series and --swapped go together</source>
        <translation>skew: --series и --swapped задаются только вместе</translation>
    </message>
    <message>
        <source>skew: --series FILE... --swapped FILE..., each with one file or more and no file before --series</source>
        <translation>skew: --series FILE... --swapped FILE..., в каждой группе один файл или больше, и до --series файлов нет</translation>
    </message>
    <message>
        <source>--mean: &quot;%s&quot; is not a list of entry numbers such as 0,2,5</source>
        <translation>--mean: «%s» — не список номеров записей вида 0,2,5</translation>
    </message>
    <message>
        <source>%s: &quot;%s&quot; is not a list of entry numbers and ranges such as 0,3-7</source>
        <translation>%s: «%s» — не список номеров записей и диапазонов вида 0,3-7</translation>
    </message>
    <message>
        <source>--weight: &quot;%s&quot; is not a pellet weight such as 0.547g or 8.44gr</source>
        <translation>--weight: «%s» — не масса пули вида 0.547g или 8.44gr</translation>
    </message>
    <message>
        <source>--string: %s is not a string&apos;s number (tarvik-cli strings lists them)</source>
        <translation>--string: %s — не номер серии (их перечисляет tarvik-cli strings)</translation>
    </message>
    <message>
        <source>string rename: needs ID and NAME</source>
        <translation>string rename: нужны ID и NAME</translation>
    </message>
    <message>
        <source>string new: needs NAME alone</source>
        <translation>string new: нужно только название NAME</translation>
    </message>
    <message>
        <source>string rename: --gun, --pellet and --weight go with string new</source>
        <translation>string rename: --gun, --pellet и --weight задаются только со string new</translation>
    </message>
    <message>
        <source>string rename: %s is not a string&apos;s number</source>
        <translation>string rename: %s — не номер серии</translation>
    </message>
    <message>
        <source>string: a string needs a name</source>
        <translation>string: у серии должно быть название</translation>
    </message>
    <message>
        <source>--keep-waves needs a folder</source>
        <translation>--keep-waves: нужно указать папку</translation>
    </message>
    <message>
        <source>the input to record from, as devices lists it (the
sound server&apos;s default input)</source>
        <translation>вход для записи, по имени из списка devices (вход
звукового сервера по умолчанию)</translation>
    </message>
    <message>
        <source>--device needs an input&apos;s name (tarvik-cli devices lists them)</source>
        <translation>--device: нужно имя входа (их перечисляет tarvik-cli devices)</translation>
    </message>
    <message>
        <source>history: --mean, --csv and --delete cannot be combined</source>
        <translation>history: --mean, --csv и --delete нельзя сочетать</translation>
    </message>
    <message>
        <source>history: --weight goes with --csv</source>
        <translation>history: --weight задаётся только с --csv</translation>
    </message>
    <message>
        <source>history: --decimal-comma and --bom go with --csv</source>
        <translation>history: --decimal-comma и --bom задаются только с --csv</translation>
    </message>
    <message>
        <source>the format line of each wave file</source>
        <translation>строка формата каждого WAV-файла</translation>
    </message>
    <message>
        <source>analyse each wave file and show the results</source>
        <translation>проанализировать каждый WAV-файл и показать результаты</translation>
    </message>
    <message>
        <source>distance between the sensors</source>
        <translation>расстояние между датчиками</translation>
    </message>
    <message>
        <source>noise level in percent</source>
        <translation>уровень шума в процентах</translation>
    </message>
    <message>
        <source>time skipped at the start</source>
        <translation>время, пропускаемое в начале</translation>
    </message>
    <message>
        <source>base model 0..25, or -1 for none (1)</source>
        <translation>модель для сравнения 0..25, или -1 без неё (1)</translation>
    </message>
    <message>
        <source>one JSON object per file and line</source>
        <translation>один объект JSON на файл и строку</translation>
    </message>
    <message>
        <source>append each result to tarvik.dat in this folder and
its row (precise figure, settings) to the shot log
tarvik.db, in the current string</source>
        <translation>добавить каждый результат в tarvik.dat этой папки, а
его строку (точное значение, настройки) — в журнал
выстрелов tarvik.db, в текущую серию</translation>
    </message>
    <message>
        <source>the card&apos;s delay of the 2nd channel behind the 1st,
taken off the precise figure (0, none measured)</source>
        <translation>запаздывание 2-го канала карты относительно 1-го,
вычитается из точного значения (0, не измерено)</translation>
    </message>
    <message>
        <source>that skew&apos;s own error, joining the precise figure&apos;s (0)</source>
        <translation>собственная погрешность сдвига, входит в погрешность
точного значения (0)</translation>
    </message>
    <message>
        <source>the results history of this folder; --mean shows the
mean speed of the given entries (numbered from 0)</source>
        <translation>история результатов этой папки; --mean показывает
среднюю скорость указанных записей (нумерация с 0)</translation>
    </message>
    <message>
        <source>the history as CSV (UTF-8, RFC 4180) on standard output,
with the shot log&apos;s precise figure, its error, warning
and string after the history&apos;s own columns</source>
        <translation>история в CSV (UTF-8, RFC 4180) в стандартный вывод,
после столбцов истории — точное значение из журнала
выстрелов, его погрешность, предупреждение и серия</translation>
    </message>
    <message>
        <source>with --csv: energy columns for a pellet of MASS</source>
        <translation>с --csv: столбцы энергии для пули массой MASS</translation>
    </message>
    <message>
        <source>with --csv: decimal commas, fields separated by ;</source>
        <translation>с --csv: десятичные запятые, поля через ;</translation>
    </message>
    <message>
        <source>with --csv: a UTF-8 byte-order mark first</source>
        <translation>с --csv: в начале метка порядка байтов UTF-8</translation>
    </message>
    <message>
        <source>delete the entries of LIST from tarvik.dat and its
descriptions, as the window&apos;s Delete key does</source>
        <translation>удалить записи LIST из tarvik.dat вместе с их
описаниями, как клавиша Delete в окне</translation>
    </message>
    <message>
        <source>count, mean, SD (sample), extreme spread, min and max
of the history&apos;s speeds in m/s and ft/s</source>
        <translation>число выстрелов, средняя, СКО (выборочное), разброс,
минимум и максимум скоростей истории в м/с и фут/с</translation>
    </message>
    <message>
        <source>only the entries of LIST (all when not given)</source>
        <translation>только записи LIST (без него — все)</translation>
    </message>
    <message>
        <source>pellet weight such as 0.547g or 8.44gr: energies in J
and ft·lbf</source>
        <translation>масса пули, например 0.547g или 8.44gr: энергия в Дж
и фут·фунт</translation>
    </message>
    <message>
        <source>only the shots of string ID (tarvik-cli strings)</source>
        <translation>только выстрелы серии ID (tarvik-cli strings)</translation>
    </message>
    <message>
        <source>the stored threshold figure (the default) or the
precise one of the shot log; shots without it are left
out</source>
        <translation>сохранённое значение по порогу (по умолчанию) или
точное из журнала выстрелов; выстрелы без него не
учитываются</translation>
    </message>
    <message>
        <source>one JSON object</source>
        <translation>один объект JSON</translation>
    </message>
    <message>
        <source>the strings of shots in the shot log tarvik.db: number,
name, shots, and mean, SD and ES of both figures</source>
        <translation>серии выстрелов журнала tarvik.db: номер, название,
число выстрелов, средняя, СКО и разброс обоих значений</translation>
    </message>
    <message>
        <source>one JSON object a string and line: id, name, shots,
mean, sd, es, meanPrecise, sdPrecise, esPrecise</source>
        <translation>один объект JSON на серию и строку: id, name, shots,
mean, sd, es, meanPrecise, sdPrecise, esPrecise</translation>
    </message>
    <message>
        <source>start a new string that the shots recorded from now on
join, or give string ID a new name</source>
        <translation>начать новую серию, в которую войдут выстрелы,
записанные с этого момента, или переименовать серию ID</translation>
    </message>
    <message>
        <source>the gun it is shot with</source>
        <translation>оружие, из которого стреляют</translation>
    </message>
    <message>
        <source>the pellet&apos;s name</source>
        <translation>название пули</translation>
    </message>
    <message>
        <source>the pellet&apos;s weight such as 0.547g or 8.44gr</source>
        <translation>масса пули, например 0.547g или 8.44gr</translation>
    </message>
    <message>
        <source>noise level and skip time from a recording without a shot</source>
        <translation>уровень шума и время пропуска по записи без выстрела</translation>
    </message>
    <message>
        <source>record from the chosen input until the time-out or
Ctrl+C, then save the wave</source>
        <translation>записывать с выбранного входа до истечения времени
или Ctrl+C, затем сохранить запись</translation>
    </message>
    <message>
        <source>bits per sample (8)</source>
        <translation>разрядность отсчёта (8)</translation>
    </message>
    <message>
        <source>48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025
or 8000 (48000)</source>
        <translation>48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025
или 8000 (48000)</translation>
    </message>
    <message>
        <source>recording time</source>
        <translation>время записи</translation>
    </message>
    <message>
        <source>listen on the chosen input and measure each shot as it
happens, until --shots results, the time-out or Ctrl+C;
takes --distance, --noise, --skip, --model, --skew and
--skew-err as analyze does, --device, --bits and --rate
as record does; a shot above --max-speed, or from the
2nd sensor with --expected-direction, is a miss</source>
        <translation>слушать выбранный вход и измерять каждый выстрел, как
только он прозвучал, до --shots результатов, истечения
времени или Ctrl+C; принимает --distance, --noise,
--skip, --model, --skew и --skew-err как analyze,
--device, --bits и --rate как record; выстрел быстрее
--max-speed или, с --expected-direction, первым
услышанный 2-м датчиком — промах</translation>
    </message>
    <message>
        <source>the slowest shot to wait for</source>
        <translation>самый медленный выстрел, которого ждать</translation>
    </message>
    <message>
        <source>a shot faster than this is a miss</source>
        <translation>выстрел быстрее этого — промах</translation>
    </message>
    <message>
        <source>a shot that reaches the 2nd sensor first is a miss</source>
        <translation>выстрел, первым дошедший до 2-го датчика, — промах</translation>
    </message>
    <message>
        <source>time after a shot in which none starts</source>
        <translation>пауза после выстрела до следующего</translation>
    </message>
    <message>
        <source>stop after N results</source>
        <translation>остановиться после N результатов</translation>
    </message>
    <message>
        <source>stop after MS milliseconds</source>
        <translation>остановиться через MS миллисекунд</translation>
    </message>
    <message>
        <source>one JSON object per shot and line: the keys of analyze
with shot and at (seconds); a miss has shot, at, error
and kind</source>
        <translation>один объект JSON на выстрел и строку: ключи analyze
и ещё shot и at (секунды); у промаха — shot, at, error
и kind</translation>
    </message>
    <message>
        <source>append each result to tarvik.dat in this folder</source>
        <translation>добавить каждый результат в tarvik.dat этой папки</translation>
    </message>
    <message>
        <source>save each shot&apos;s wave into DIR</source>
        <translation>сохранить запись каждого выстрела в DIR</translation>
    </message>
    <message>
        <source>the sound server&apos;s inputs, one a line: the name that
record and listen take, a tab and the description; the
default input&apos;s line ends with a tab and default</source>
        <translation>входы звукового сервера, по одному на строку: имя для
record и listen, табуляция и описание; строка входа
по умолчанию кончается табуляцией и словом default</translation>
    </message>
    <message>
        <source>write the wave as a text table</source>
        <translation>выгрузить запись текстовой таблицей</translation>
    </message>
    <message>
        <source>analyse FILE and write the results report; takes
--distance, --noise, --skip and --model as analyze does</source>
        <translation>проанализировать FILE и записать отчёт о результате;
принимает --distance, --noise, --skip и --model как
analyze</translation>
    </message>
    <message>
        <source>analyse FILE.wav (--distance, --noise and --skip as
analyze takes them) and draw the shot view as it
opens: zoomed on the two impulses, or the whole wave
when nothing was found; exit status 0 whenever the
picture is written, the analysis&apos; message on
standard error</source>
        <translation>проанализировать FILE.wav (--distance, --noise и --skip
как у analyze) и нарисовать вид выстрела, каким он
открывается: крупно оба импульса или вся запись, если
ничего не найдено; код возврата 0, если картинка
записана, сообщение анализа — в поток ошибок</translation>
    </message>
    <message>
        <source>picture width in pixels</source>
        <translation>ширина картинки в пикселях</translation>
    </message>
    <message>
        <source>picture height in pixels</source>
        <translation>высота картинки в пикселях</translation>
    </message>
    <message>
        <source>the whole wave, also after a measurement</source>
        <translation>вся запись, даже после измерения</translation>
    </message>
    <message>
        <source>the card&apos;s skew in samples from one sensor fed to both
inputs (FILE), or from two shots, the second with the
two sensors swapped on the path (FILE and SWAPPED)</source>
        <translation>сдвиг каналов карты в отсчётах: по одному датчику,
поданному на оба входа (FILE), или по двум выстрелам,
во втором датчики переставлены на трассе (FILE и
SWAPPED)</translation>
    </message>
    <message>
        <source>the shots of a series, one way; then --swapped</source>
        <translation>выстрелы серии в одну сторону; затем --swapped</translation>
    </message>
    <message>
        <source>the same series with the sensors swapped on the path:
the skew with an error from the two sides&apos; spread</source>
        <translation>та же серия с датчиками, переставленными на трассе:
сдвиг с погрешностью по разбросу обеих сторон</translation>
    </message>
    <message>
        <source>take other chronographs&apos; files (Garmin Xero ShotView,
LabRadar report, MagnetoSpeed V3 or XFR, ProChrono) into
the shot log tarvik.db of this folder, each string of a
file a string of its own; never into tarvik.dat. A file
imported before is not imported again; a malformed one
is named with its line and nothing of it is imported</source>
        <translation>взять файлы других хронографов (Garmin Xero ShotView,
отчёт LabRadar, MagnetoSpeed V3 или XFR, ProChrono) в
журнал выстрелов tarvik.db этой папки, каждую серию
файла отдельной серией; в tarvik.dat — никогда. Уже
импортированный файл снова не импортируется; у
испорченного называется строка, и из него ничего не
импортируется</translation>
    </message>
    <message>
        <source>one JSON object per string created: string, name,
source, shots</source>
        <translation>один объект JSON на созданную серию: string, name,
source, shots</translation>
    </message>
    <message>
        <source>write the shot log&apos;s strings ID... for other tools</source>
        <translation>записать серии журнала ID... для других программ</translation>
    </message>
    <message>
        <source>shotview: Garmin Xero&apos;s English layout, one file a
string (OUT-1.csv, OUT-2.csv, ... for several);
tarvik: the history CSV of all of them (shotview)</source>
        <translation>shotview: английский формат Garmin Xero, по файлу на
серию (OUT-1.csv, OUT-2.csv, ... для нескольких);
tarvik: CSV истории со всеми сериями (shotview)</translation>
    </message>
    <message>
        <source>the speeds of shotview (fps)</source>
        <translation>скорости в формате shotview (fps)</translation>
    </message>
    <message>
        <source>decimal commas, fields separated by ;</source>
        <translation>десятичные запятые, поля через ;</translation>
    </message>
    <message>
        <source>a UTF-8 byte-order mark first</source>
        <translation>в начале метка порядка байтов UTF-8</translation>
    </message>
    <message>
        <source>Usage: tarvik-cli [--lang LANG] COMMAND [OPTIONS] ARGUMENTS

Tarvik Meter from the command line: the same measurement, wave files and results
history as the window. Texts are shown exactly as the window shows them, in the
language of --lang (en, ru), else of the locale (LC_ALL, LC_MESSAGES, LANG).

Commands:
</source>
        <translation>Использование: tarvik-cli [--lang LANG] COMMAND [OPTIONS] ARGUMENTS

Tarvik Meter в командной строке: те же измерения, WAV-файлы и история результатов,
что в окне. Тексты показываются в точности как в окне, на языке --lang (en, ru),
иначе на языке языкового стандарта (LC_ALL, LC_MESSAGES, LANG).

Команды:
</translation>
    </message>
    <message>
        <source>
Besides the threshold figure, analyze shows a precise speed from the cross-correlation
of the two impulses, with its own error, and whether the two figures agree; in JSON as
speedPrecise and speedPreciseErr (m/s), dtPrecise (s) and agrees (null when the wave
holds too little around the impulses for the precise figure), then warning (why the
precise figure is in doubt, or null) and reversed (true when the 2nd channel heard the
shot first).

LIST is entry numbers and ranges as history numbers them from 0, such as 0,3-7.
Options may also be written as --name=VALUE. Exit status: 0 on success, 1 when a file
or an operation failed, 2 for a usage error.
</source>
        <translation>
Кроме значения по порогу, analyze показывает точную скорость по взаимной корреляции
двух импульсов с её собственной погрешностью и то, согласуются ли оба значения; в JSON
это speedPrecise и speedPreciseErr (м/с), dtPrecise (с) и agrees (null, если вокруг
импульсов в записи слишком мало данных для точного значения), затем warning (почему
точное значение под сомнением, или null) и reversed (true, если 2-й канал услышал
выстрел первым).

LIST — номера записей и их диапазоны в нумерации history с 0, например 0,3-7.
Параметры можно писать и как --name=VALUE. Код возврата: 0 — успех, 1 — не удалось
прочитать или записать файл или выполнить операцию, 2 — ошибка командной строки.
</translation>
    </message>
    <message>
        <source>%s: unknown option %s</source>
        <translation>%s: неизвестный параметр %s</translation>
    </message>
    <message>
        <source>%s needs a value</source>
        <translation>%s: нужно значение</translation>
    </message>
    <message>
        <source>%s takes no value</source>
        <translation>%s не принимает значения</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>команда не задана</translation>
    </message>
    <message>
        <source>unknown option %s</source>
        <translation>неизвестный параметр %s</translation>
    </message>
    <message>
        <source>unknown command %s</source>
        <translation>неизвестная команда %s</translation>
    </message>
    <message>
        <source>--skew-offset: %s is not a number of samples such as 1.5</source>
        <translation>--skew-offset: %s — не число отсчётов вида 1.5</translation>
    </message>
    <message>
        <source>the onset offset a swapped series gave: every shot
timed on the extremum that series timed (none)</source>
        <translation>смещение от начал импульсов, найденное серией: каждый
выстрел отсчитывается по тому же экстремуму, что и серия (нет)</translation>
    </message>
</context>
<context>
    <name>CliRun</name>
    <message>
        <source>Try &apos;tarvik-cli --help&apos; for more information.</source>
        <translation>Попробуйте «tarvik-cli --help» для получения более подробного описания.</translation>
    </message>
</context>
<context>
    <name>Console</name>
    <message>
        <source>error</source>
        <translation>ошибка</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>предупреждение</translation>
    </message>
    <message>
        <source>question</source>
        <translation>вопрос</translation>
    </message>
</context>
<context>
    <name>DialogLayout</name>
    <message>
        <source>Step 1: press Load or Record ...</source>
        <translation>Шаг 1: загрузите или запишите ...</translation>
    </message>
    <message>
        <source>Distance, mm</source>
        <translation>База, мм</translation>
    </message>
    <message>
        <source>Noise level, %</source>
        <translation>Уровень шума, %</translation>
    </message>
    <message>
        <source>Skip time, ms</source>
        <translation>Пропуск, мс</translation>
    </message>
    <message>
        <source>File info</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>1st channel</source>
        <translation>1-й канал</translation>
    </message>
    <message>
        <source>2nd channel</source>
        <translation>2-й канал</translation>
    </message>
    <message>
        <source>Time, sec</source>
        <translation>Время, с</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Запись</translation>
    </message>
    <message>
        <source>Timeout, ms</source>
        <translation>Длит., мс</translation>
    </message>
    <message>
        <source>Digits, bits</source>
        <translation>Разряд, бит</translation>
    </message>
    <message>
        <source>Rate, Hz</source>
        <translation>Частота, Гц</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>Модель</translation>
    </message>
    <message>
        <source>Terr/Serr</source>
        <translation>Δt/Δv</translation>
    </message>
    <message>
        <source>Calibrate sound card</source>
        <translation>Калибровка карты</translation>
    </message>
    <message>
        <source>Yeah, it&apos;s so cool ...</source>
        <translation>Да, это здорово ...</translation>
    </message>
    <message>
        <source>Disclamer</source>
        <translation>Условия</translation>
    </message>
    <message>
        <source>This program is free for personal use. You may copy it as it is, together with this notice.</source>
        <translation>Программа бесплатна для личного пользования. Её можно копировать как есть, вместе с этим уведомлением.</translation>
    </message>
    <message>
        <source>It comes as it is, without any warranty. The author answers for no damage to your computer, sound card, gun, target or anything else that using the program, or being unable to use it, may cause. Keep to the safety rules of shooting.</source>
        <translation>Программа поставляется как есть, без каких-либо гарантий. Автор не отвечает за ущерб компьютеру, звуковой карте, оружию, мишени или чему-либо ещё, причинённый использованием программы или невозможностью её использовать. Соблюдайте правила безопасности при стрельбе.</translation>
    </message>
    <message>
        <source>By using this program you agree to these terms.</source>
        <translation>Пользуясь программой, вы принимаете эти условия.</translation>
    </message>
</context>
<context>
    <name>ExchangeVerbs</name>
    <message>
        <source>the shot log %s cannot be used</source>
        <translation>журнал выстрелов %s недоступен</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>не удаётся прочитать</translation>
    </message>
    <message>
        <source>nothing imported from it</source>
        <translation>из него ничего не импортировано</translation>
    </message>
    <message>
        <source>imported before (string %lld); not imported again</source>
        <translation>уже импортирован (серия %lld); повторно не импортируется</translation>
    </message>
    <message>
        <source>the shot log refused it</source>
        <translation>журнал выстрелов его не принял</translation>
    </message>
    <message>
        <source>export-strings: &quot;%s&quot; is not a string number</source>
        <translation>export-strings: «%s» — не номер серии</translation>
    </message>
    <message>
        <source>export-strings: there is no string %lld in the shot log</source>
        <translation>export-strings: серии %lld в журнале выстрелов нет</translation>
    </message>
    <message>
        <source>cannot be written</source>
        <translation>не удаётся записать</translation>
    </message>
    <message>
        <source>string %lld: %s (%s, 1 shot)</source>
        <translation>серия %lld: %s (%s, 1 выстрел)</translation>
    </message>
    <message>
        <source>string %lld: %s (%s, %zu shots)</source>
        <translation>серия %lld: %s (%s, выстрелов: %zu)</translation>
    </message>
</context>
<context>
    <name>File</name>
    <message>
        <source>is the file being read</source>
        <translation>это тот же файл, что читается</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>не обычный файл</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Wave files (*.wav)|*.wav|All Files (*.*)|*.*||</source>
        <translation>Звуковые файлы (*.wav)|*.wav|Все файлы (*.*)|*.*||</translation>
    </message>
    <message>
        <source>Text files (*.txt)|*.txt|All Files (*.*)|*.*||</source>
        <translation>Текстовые файлы (*.txt)|*.txt|Все файлы (*.*)|*.*||</translation>
    </message>
    <message>
        <source>CSV files (*.csv)|*.csv|All Files (*.*)|*.*||</source>
        <translation>Файлы CSV (*.csv)|*.csv|Все файлы (*.*)|*.*||</translation>
    </message>
</context>
<context>
    <name>HistoryVerb</name>
    <message>
        <source>%s: there is no entry %lld (the history holds %zu entry, numbered from 0)</source>
        <translation>%s: записи %lld нет (записей в истории: %zu, нумерация с 0)</translation>
    </message>
    <message>
        <source>%s: there is no entry %lld (the history holds %zu entries, numbered from 0)</source>
        <translation>%s: записи %lld нет (записей в истории: %zu, нумерация с 0)</translation>
    </message>
    <message>
        <source>stats --string: there is no string %lld (tarvik-cli strings lists them)</source>
        <translation>stats --string: серии %lld нет (серии перечисляет tarvik-cli strings)</translation>
    </message>
</context>
<context>
    <name>ImportCommand</name>
    <message>
        <source>1 shot</source>
        <translation>1 выстрел</translation>
    </message>
    <message>
        <source>%zu shots</source>
        <translation>выстрелов: %zu</translation>
    </message>
    <message>
        <source>%s: cannot be read</source>
        <translation>%s: не удаётся прочитать</translation>
    </message>
    <message>
        <source>%s: imported before (string %lld)</source>
        <translation>%s: уже импортирован (серия %lld)</translation>
    </message>
    <message>
        <source>Imported %s (%s, %s)</source>
        <translation>Импортирована серия %s (%s, %s)</translation>
    </message>
    <message>
        <source>Imported %zu strings, %s</source>
        <translation>Импортировано серий: %zu, %s</translation>
    </message>
</context>
<context>
    <name>ImportReason</name>
    <message>
        <source>the shot&apos;s row ends after 1 field (is the file cut short?)</source>
        <translation>строка выстрела кончается после 1-го поля (не обрезан ли файл?)</translation>
    </message>
    <message>
        <source>the shot&apos;s row ends after %zu fields (is the file cut short?)</source>
        <translation>строка выстрела кончается после %zu-го поля (не обрезан ли файл?)</translation>
    </message>
    <message>
        <source>line %zu: %s</source>
        <translation>строка %zu: %s</translation>
    </message>
    <message>
        <source>no shot table (a line such as Shot ID;V0;...) in a LabRadar report (is it cut short?)</source>
        <translation>в отчёте LabRadar нет таблицы выстрелов (строки вида Shot ID;V0;...) (не обрезан ли он?)</translation>
    </message>
    <message>
        <source>the figure %s is not a number</source>
        <translation>значение %s — не число</translation>
    </message>
    <message>
        <source>no velocity unit (a line such as Units velocity;fps) before the shot table</source>
        <translation>перед таблицей выстрелов нет единицы скорости (строки вида Units velocity;fps)</translation>
    </message>
    <message>
        <source>expected a shot&apos;s number, found %s</source>
        <translation>ожидался номер выстрела, а стоит %s</translation>
    </message>
    <message>
        <source>the shot&apos;s row has %zu of the header&apos;s %zu fields (is the file cut short?)</source>
        <translation>в строке выстрела полей: %zu, а в заголовке: %zu (не обрезан ли файл?)</translation>
    </message>
    <message>
        <source>the speed %s is not a speed</source>
        <translation>скорость %s — не скорость</translation>
    </message>
    <message>
        <source>the date and time %s are not a date and a time</source>
        <translation>дата и время %s не читаются как дата и время</translation>
    </message>
    <message>
        <source>the report announces %d shots and holds %zu (is it cut short?)</source>
        <translation>в отчёте заявлено выстрелов: %d, а записано: %zu (не обрезан ли он?)</translation>
    </message>
    <message>
        <source>expected a series&apos; first line (Series,&lt;n&gt;,Shots:,&lt;k&gt;), found %s</source>
        <translation>ожидалась первая строка серии (Series,&lt;n&gt;,Shots:,&lt;k&gt;), а стоит %s</translation>
    </message>
    <message>
        <source>a shot&apos;s row needs its series, number, speed and unit</source>
        <translation>в строке выстрела должны быть серия, номер, скорость и единица</translation>
    </message>
    <message>
        <source>series %s announces %d shots and holds %zu (is the file cut short?)</source>
        <translation>в серии %s заявлено выстрелов: %d, а записано: %zu (не обрезан ли файл?)</translation>
    </message>
    <message>
        <source>expected the line Synced on:,&lt;date time&gt;</source>
        <translation>ожидалась строка Synced on:,&lt;дата время&gt;</translation>
    </message>
    <message>
        <source>a shot&apos;s row needs its number, speed and unit (i,v,unit), found %s</source>
        <translation>в строке выстрела должны быть номер, скорость и единица (i,v,unit), а стоит %s</translation>
    </message>
    <message>
        <source>not a MagnetoSpeed file (Series,&lt;n&gt;,Shots:,&lt;k&gt; or Synced on:,&lt;date time&gt; first)</source>
        <translation>это не файл MagnetoSpeed (в начале Series,&lt;n&gt;,Shots:,&lt;k&gt; или Synced on:,&lt;дата время&gt;)</translation>
    </message>
    <message>
        <source>expected a shot&apos;s number in column 2, found %s</source>
        <translation>во 2-м столбце ожидался номер выстрела, а стоит %s</translation>
    </message>
    <message>
        <source>shot %d does not follow the shot before it</source>
        <translation>выстрел %d не следует за предыдущим</translation>
    </message>
    <message>
        <source>the speeds of line %zu have no line of times after them (is the file cut short?)</source>
        <translation>за скоростями строки %zu нет строки времени (не обрезан ли файл?)</translation>
    </message>
    <message>
        <source>more speeds than the header has shots</source>
        <translation>скоростей больше, чем выстрелов в заголовке</translation>
    </message>
    <message>
        <source>more times than the line before has speeds</source>
        <translation>значений времени больше, чем скоростей в строке выше</translation>
    </message>
    <message>
        <source>not a ProChrono file (a shot list of nine columns or a sheet of Shot 1,Shot 2,...)</source>
        <translation>это не файл ProChrono (список выстрелов в девять столбцов или таблица Shot 1,Shot 2,...)</translation>
    </message>
    <message>
        <source>a quote opened here is never closed (is the file cut short?)</source>
        <translation>открытая здесь кавычка нигде не закрыта (не обрезан ли файл?)</translation>
    </message>
    <message>
        <source>not a file of a chronograph this program reads (Garmin Xero, LabRadar, MagnetoSpeed, ProChrono)</source>
        <translation>это не файл хронографа, который читает программа (Garmin Xero, LabRadar, MagnetoSpeed, ProChrono)</translation>
    </message>
    <message>
        <source>unknown layout</source>
        <translation>неизвестный формат</translation>
    </message>
    <message>
        <source>not a Garmin Xero ShotView file (a name, then a header starting with # and naming FPS or MPS)</source>
        <translation>это не файл Garmin Xero ShotView (название, затем заголовок, начинающийся с # и с FPS или MPS)</translation>
    </message>
    <message>
        <source>expected a shot&apos;s number or the &quot;-&quot; line, found %s</source>
        <translation>ожидался номер выстрела или строка «-», а стоит %s</translation>
    </message>
    <message>
        <source>the time %s is not a time of day</source>
        <translation>%s — не время суток</translation>
    </message>
    <message>
        <source>the file ends before the &quot;-&quot; line and its summary (is it cut short?)</source>
        <translation>файл кончается до строки «-» и итогов (не обрезан ли он?)</translation>
    </message>
    <message>
        <source>the summary&apos;s figure %s is not a number</source>
        <translation>значение %s в итогах — не число</translation>
    </message>
    <message>
        <source>the summary ends before its mean, SD and spread (is the file cut short?)</source>
        <translation>итоги кончаются, не дойдя до средней, СКО и разброса (не обрезан ли файл?)</translation>
    </message>
</context>
<context>
    <name>ListenVerb</name>
    <message>
        <source>the sound input does not answer; listening abandoned</source>
        <translation>звуковой вход не отвечает; прослушивание прервано</translation>
    </message>
    <message>
        <source>cannot watch for Ctrl+C</source>
        <translation>не удаётся следить за Ctrl+C</translation>
    </message>
    <message>
        <source>shot %u (%.3f s): </source>
        <translation>выстрел %u (%.3f с): </translation>
    </message>
</context>
<context>
    <name>QtCaptureService</name>
    <message>
        <source>the input %1 failed (%2)</source>
        <translation>вход %1 отказал (%2)</translation>
    </message>
    <message>
        <source>the sound server moved the recording from the input %1 to %2</source>
        <translation>звуковой сервер перевёл запись со входа %1 на %2</translation>
    </message>
    <message>
        <source>the input %1 went away</source>
        <translation>вход %1 пропал</translation>
    </message>
</context>
<context>
    <name>RecordVerb</name>
    <message>
        <source>the sound input delivered nothing in time and does not answer; recording abandoned</source>
        <translation>звуковой вход ничего не дал вовремя и не отвечает; запись прервана</translation>
    </message>
    <message>
        <source>cannot watch for Ctrl+C</source>
        <translation>не удаётся следить за Ctrl+C</translation>
    </message>
    <message>
        <source>the sound input delivered too little; recording stopped</source>
        <translation>звуковой вход дал слишком мало; запись остановлена</translation>
    </message>
    <message>
        <source>the sound server offers no input</source>
        <translation>у звукового сервера нет ни одного входа</translation>
    </message>
</context>
<context>
    <name>ShotCaption</name>
    <message>
        <source>shot</source>
        <translation>выстрел</translation>
    </message>
    <message>
        <source>%u mm</source>
        <translation>%u мм</translation>
    </message>
    <message>
        <source>precise</source>
        <translation>точно</translation>
    </message>
</context>
<context>
    <name>ShotMarks</name>
    <message>
        <source>s</source>
        <translation>с</translation>
    </message>
</context>
<context>
    <name>ShotPicture</name>
    <message>
        <source>ms</source>
        <translation>мс</translation>
    </message>
    <message>
        <source>s</source>
        <translation>с</translation>
    </message>
    <message>
        <source>threshold</source>
        <translation>порог</translation>
    </message>
    <message>
        <source>skipped</source>
        <translation>пропуск</translation>
    </message>
    <message>
        <source>first sample over the threshold</source>
        <translation>первый отсчёт выше порога</translation>
    </message>
    <message>
        <source>precise (cross-correlation)</source>
        <translation>точно (взаимная корреляция)</translation>
    </message>
    <message>
        <source>stale: earlier threshold</source>
        <translation>устарело: прежний порог</translation>
    </message>
    <message>
        <source>Marks of noise level %1 %, skip %2 ms: press Analyze</source>
        <translation>Отметки для шума %1 %, пропуска %2 мс: нажмите «Анализ»</translation>
    </message>
    <message>
        <source>Sample value (full scale %1%2)</source>
        <translation>Значение отсчёта (полная шкала %1%2)</translation>
    </message>
</context>
<context>
    <name>ShotView</name>
    <message>
        <source>%.5f s    #%u    %s %d (%d)    %s %d (%d)</source>
        <translation>%.5f с    #%u    %s %d (%d)    %s %d (%d)</translation>
    </message>
</context>
<context>
    <name>SkewVerb</name>
    <message>
        <source>no impulse to time after the skip time</source>
        <translation>после времени пропуска нет импульса, по которому можно измерить время</translation>
    </message>
    <message>
        <source>%.3f ± %.3f samples</source>
        <translation>%.3f ± %.3f отсчёта</translation>
    </message>
    <message>
        <source>Series: </source>
        <translation>Серия: </translation>
    </message>
    <message>
        <source>Swapped: </source>
        <translation>С переставленными датчиками: </translation>
    </message>
    <message>
        <source>Skew: </source>
        <translation>Сдвиг каналов: </translation>
    </message>
    <message>
        <source> from %d + %d shots</source>
        <translation> по %d + %d выстрелам</translation>
    </message>
    <message>
        <source>Onset offset: %.3f samples</source>
        <translation>Смещение от начал импульсов: %.3f отсчёта</translation>
    </message>
    <message>
        <source>Delay: </source>
        <translation>Задержка: </translation>
    </message>
    <message>
        <source>Swapped delay: </source>
        <translation>Задержка с переставленными датчиками: </translation>
    </message>
</context>
<context>
    <name>SoundInput</name>
    <message>
        <source>the device would not open</source>
        <translation>устройство не открылось</translation>
    </message>
    <message>
        <source>reading from the device failed</source>
        <translation>чтение с устройства не удалось</translation>
    </message>
    <message>
        <source>the device delivered no data</source>
        <translation>устройство не дало данных</translation>
    </message>
    <message>
        <source>the device failed</source>
        <translation>устройство отказало</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>неизвестная ошибка</translation>
    </message>
    <message>
        <source>no default input device</source>
        <translation>нет входа по умолчанию</translation>
    </message>
    <message>
        <source>the sound server has no input named %s</source>
        <translation>у звукового сервера нет входа %s</translation>
    </message>
    <message>
        <source>the sound server cannot be reached: %s</source>
        <translation>звуковой сервер недоступен: %s</translation>
    </message>
    <message>
        <source>the input %s does not take the format</source>
        <translation>вход %s не принимает этот формат</translation>
    </message>
    <message>
        <source>the recording would not start</source>
        <translation>запись не началась</translation>
    </message>
    <message>
        <source>the recording stopped</source>
        <translation>запись остановилась</translation>
    </message>
    <message>
        <source>the sound server moved the recording from the input %s to %s; the recording stopped</source>
        <translation>звуковой сервер перевёл запись со входа %s на %s; запись остановлена</translation>
    </message>
    <message>
        <source>the input %s went away; the recording stopped</source>
        <translation>вход %s пропал; запись остановлена</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>не хватает памяти</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>нет ответа</translation>
    </message>
    <message>
        <source>sound input</source>
        <translation>звуковой вход</translation>
    </message>
    <message>
        <source>the sound server answers, so the device itself refused (another program may hold it, or it lacks this format)</source>
        <translation>звуковой сервер отвечает, значит, отказало само устройство (его может занимать другая программа, или оно не умеет этот формат)</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>&amp;About this program...</source>
        <translation>&amp;О программе...</translation>
    </message>
    <message>
        <source>Save .wav file</source>
        <translation>Сохранить WAV-файл</translation>
    </message>
    <message>
        <source>Load .wav file</source>
        <translation>Загрузить WAV-файл</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Save results</source>
        <translation>Сохранить результаты</translation>
    </message>
    <message>
        <source>Record/Stop wave</source>
        <translation>Запись/стоп</translation>
    </message>
    <message>
        <source>Analyze wave</source>
        <translation>Анализ записи</translation>
    </message>
    <message>
        <source>Tarvik®: Bullets speed meter. v.0.95b. (%s)</source>
        <translation>Tarvik®: измеритель скорости пули. v.0.95b. (%s)</translation>
    </message>
    <message>
        <source>Loading %s ...</source>
        <translation>Загрузка %s ...</translation>
    </message>
    <message>
        <source>Saving %s ...</source>
        <translation>Сохранение %s ...</translation>
    </message>
    <message>
        <source>Can&apos;t open tarvik.dat</source>
        <translation>Не удаётся открыть tarvik.dat</translation>
    </message>
    <message>
        <source>Can&apos;t load wave file</source>
        <translation>Не удаётся загрузить WAV-файл</translation>
    </message>
    <message>
        <source>Can&apos;t open wave file</source>
        <translation>Не удаётся открыть WAV-файл</translation>
    </message>
    <message>
        <source>Not enought memory</source>
        <translation>Недостаточно памяти</translation>
    </message>
    <message>
        <source>Analyzing wave (%i%% done)</source>
        <translation>Анализ записи (выполнено %i%%)</translation>
    </message>
    <message>
        <source>Step 2: now press Analyze ...</source>
        <translation>Шаг 2: нажмите «Анализ» ...</translation>
    </message>
    <message>
        <source>Can&apos;t read head of wave file</source>
        <translation>Не удаётся прочитать заголовок WAV-файла</translation>
    </message>
    <message>
        <source>Invalid file type. Supported only WAV PCM format.</source>
        <translation>Неверный тип файла. Поддерживается только WAV PCM.</translation>
    </message>
    <message>
        <source>Need stereo sound</source>
        <translation>Нужна стереозапись</translation>
    </message>
    <message>
        <source>PCM %u Hz %i bit %i channels (%lu ms)</source>
        <translation>PCM %u Гц %i бит, каналов: %i (%lu мс)</translation>
    </message>
    <message>
        <source>Can&apos;t open record device</source>
        <translation>Не удаётся открыть устройство записи</translation>
    </message>
    <message>
        <source>Can&apos;t record wave</source>
        <translation>Не удаётся сделать запись</translation>
    </message>
    <message>
        <source>Can&apos;t save wave file</source>
        <translation>Не удаётся сохранить WAV-файл</translation>
    </message>
    <message>
        <source>Recording wave ...</source>
        <translation>Идёт запись ...</translation>
    </message>
    <message>
        <source>Can&apos;t set audio params for recording device</source>
        <translation>Не удаётся задать параметры звука для устройства записи</translation>
    </message>
    <message>
        <source>Can&apos;t found peak in wave channel</source>
        <translation>Не найден импульс в канале записи</translation>
    </message>
    <message>
        <source>Both peaks are equal</source>
        <translation>Оба импульса совпадают</translation>
    </message>
    <message>
        <source>Step 3: you can save results ...</source>
        <translation>Шаг 3: можно сохранить результаты ...</translation>
    </message>
    <message>
        <source>Can&apos;t create speed file</source>
        <translation>Не удаётся создать файл результатов</translation>
    </message>
    <message>
        <source>Mean speed [%i]: %4.2f m/s</source>
        <translation>Средняя скорость [%i]: %4.2f м/с</translation>
    </message>
    <message>
        <source>You can calculate mean speed - simply use multi selection</source>
        <translation>Выделите несколько выстрелов, чтобы узнать среднюю скорость</translation>
    </message>
    <message>
        <source>Bullet mark position in wave file</source>
        <translation>Положение отметки пули в записи</translation>
    </message>
    <message>
        <source>Press to calibrate your sound card</source>
        <translation>Нажмите, чтобы откалибровать звуковую карту</translation>
    </message>
    <message>
        <source>  About %s</source>
        <translation>  О программе %s</translation>
    </message>
    <message>
        <source>Export .wav file fo .txt format</source>
        <translation>Экспорт WAV-файла в текст (.txt)</translation>
    </message>
    <message>
        <source>Can&apos;t create export file</source>
        <translation>Не удаётся создать файл экспорта</translation>
    </message>
    <message>
        <source>Can&apos;t save description&apos;s file...
Exit anyway?</source>
        <translation>Не удаётся сохранить файл описаний...
Всё равно выйти?</translation>
    </message>
    <message>
        <source>Can&apos;t work with buffer for recording device</source>
        <translation>Не удаётся работать с буфером устройства записи</translation>
    </message>
    <message>
        <source>Can&apos;t read description&apos;s file. It is kept as a copy beside tarvik.dat, and the descriptions start empty.</source>
        <translation>Не удаётся прочитать файл описаний. Его копия сохранена рядом с tarvik.dat, описания начинаются с пустых.</translation>
    </message>
    <message>
        <source>Can&apos;t read description&apos;s file, and no copy of it could be kept. The descriptions start empty.</source>
        <translation>Не удаётся прочитать файл описаний, и сохранить его копию не удалось. Описания начинаются с пустых.</translation>
    </message>
    <message>
        <source>Listen: every shot measured as it comes (F6)</source>
        <translation>Слушать: каждый выстрел измеряется сразу (F6)</translation>
    </message>
    <message>
        <source>Listening ... %u measured, %u missed</source>
        <translation>Слушаю ... измерено %u, не измерено %u</translation>
    </message>
    <message>
        <source>Shot %u at %.3f s is a miss: %s (%u missed)</source>
        <translation>Выстрел %u на %.3f с не измерен: %s (не измерено %u)</translation>
    </message>
    <message>
        <source>%llu frames lost at %.3f s: the sound came faster than it was taken</source>
        <translation>%llu кадров потеряно на %.3f с: звук поступал быстрее, чем его принимали</translation>
    </message>
    <message>
        <source>Can&apos;t listen in this format: stereo 8 or 16 bits and a minimum speed that gives a window of at most 4 GB are needed</source>
        <translation>Не удаётся слушать в этом формате: нужны стерео 8 или 16 бит и минимальная скорость, при которой окно не больше 4 ГБ</translation>
    </message>
    <message>
        <source>The sound device stopped, so listening has ended</source>
        <translation>Звуковое устройство остановилось, прослушивание окончено</translation>
    </message>
    <message>
        <source>one channel</source>
        <translation>один канал</translation>
    </message>
    <message>
        <source>peaks equal</source>
        <translation>импульсы совпадают</translation>
    </message>
    <message>
        <source>overrun</source>
        <translation>переполнение</translation>
    </message>
    <message>
        <source>&amp;Listening settings...</source>
        <translation>&amp;Настройки прослушивания...</translation>
    </message>
    <message>
        <source>Can&apos;t save the wave of shot %u as %s</source>
        <translation>Не удаётся сохранить запись выстрела %u как %s</translation>
    </message>
    <message>
        <source>Folder for each shot&apos;s wave (empty: none)</source>
        <translation>Папка для записи каждого выстрела (пусто: не сохранять)</translation>
    </message>
    <message>
        <source>Minimum speed, m/s</source>
        <translation>Минимальная скорость, м/с</translation>
    </message>
    <message>
        <source>Hold-off after a shot, ms</source>
        <translation>Пауза после выстрела, мс</translation>
    </message>
    <message>
        <source>Listening settings</source>
        <translation>Настройки прослушивания</translation>
    </message>
    <message>
        <source>%s  L %3u%%  R %3u%%</source>
        <translation>%s  Л %3u%%  П %3u%%</translation>
    </message>
    <message>
        <source>Listening ended: %u measured, %u missed</source>
        <translation>Прослушивание окончено: измерено %u, не измерено %u</translation>
    </message>
    <message>
        <source>frames were lost in the shot&apos;s window</source>
        <translation>в окне выстрела потеряны кадры</translation>
    </message>
    <message>
        <source>faster than a shot can be</source>
        <translation>быстрее, чем бывает выстрел</translation>
    </message>
    <message>
        <source>Noise at %.3f s for %.3f s, not a shot</source>
        <translation>Шум на %.3f с длительностью %.3f с, не выстрел</translation>
    </message>
    <message>
        <source>Shot view (F7)</source>
        <translation>Вид выстрела (F7)</translation>
    </message>
    <message>
        <source>Shot view (%s)</source>
        <translation>Вид выстрела (%s)</translation>
    </message>
    <message>
        <source>Save picture...</source>
        <translation>Сохранить картинку...</translation>
    </message>
    <message>
        <source>Whole wave (Home)</source>
        <translation>Вся запись (Home)</translation>
    </message>
    <message>
        <source>1st channel</source>
        <translation>1-й канал</translation>
    </message>
    <message>
        <source>2nd channel</source>
        <translation>2-й канал</translation>
    </message>
    <message>
        <source>Noise level %u %% (%d)</source>
        <translation>Уровень шума %u %% (%d)</translation>
    </message>
    <message>
        <source>Skip time %u ms</source>
        <translation>Пропуск %u мс</translation>
    </message>
    <message>
        <source>Flight time %.3f ms, %s</source>
        <translation>Время пролёта %.3f мс, %s</translation>
    </message>
    <message>
        <source>Can&apos;t save picture</source>
        <translation>Не удаётся сохранить картинку</translation>
    </message>
    <message>
        <source>Shot statistics</source>
        <translation>Статистика выстрелов</translation>
    </message>
    <message>
        <source>Delete the selected entries from the history?</source>
        <translation>Удалить выделенные записи из истории?</translation>
    </message>
    <message>
        <source>Can&apos;t delete: the descriptions file could not be read at start-up, and deleting would write over it. Nothing was deleted.</source>
        <translation>Удаление невозможно: файл описаний не удалось прочитать при запуске, и удаление записало бы его заново. Ничего не удалено.</translation>
    </message>
    <message>
        <source>Can&apos;t delete: tarvik.dat no longer holds the entries shown (another copy of the program changed it, or a result could not be stored). Nothing was deleted.</source>
        <translation>Удаление невозможно: в tarvik.dat уже нет показанных записей (его изменила другая копия программы, или результат не удалось сохранить). Ничего не удалено.</translation>
    </message>
    <message>
        <source>Can&apos;t delete: tarvik.dat or its descriptions file could not be replaced (in use by another copy of the program, no room or no access). Nothing was deleted.</source>
        <translation>Удаление невозможно: tarvik.dat или его файл описаний не удалось заменить (занят другой копией программы, нет места или нет доступа). Ничего не удалено.</translation>
    </message>
    <message>
        <source>Export history...</source>
        <translation>Экспорт истории...</translation>
    </message>
    <message>
        <source>Can&apos;t export history</source>
        <translation>Не удаётся экспортировать историю</translation>
    </message>
    <message>
        <source>Select today&apos;s shots</source>
        <translation>Выделить сегодняшние выстрелы</translation>
    </message>
    <message>
        <source>Select the last 10</source>
        <translation>Выделить последние 10</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Shots</source>
        <translation>Выстрелов</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>Средняя</translation>
    </message>
    <message>
        <source>SD (sample)</source>
        <translation>СКО (выборочное)</translation>
    </message>
    <message>
        <source>Extreme spread</source>
        <translation>Разброс</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Мин.</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Макс.</translation>
    </message>
    <message>
        <source>Mean energy</source>
        <translation>Средняя энергия</translation>
    </message>
    <message>
        <source>Max energy</source>
        <translation>Макс. энергия</translation>
    </message>
    <message>
        <source>Pellet weight</source>
        <translation>Масса пули</translation>
    </message>
    <message>
        <source>Energy limit</source>
        <translation>Предел энергии</translation>
    </message>
    <message>
        <source>Precise</source>
        <translation>Точно</translation>
    </message>
    <message>
        <source>%4.2f ± %.2f m/s</source>
        <translation>%4.2f ± %.2f м/с</translation>
    </message>
    <message>
        <source>%4.2f ± %.2f m/s  ≠</source>
        <translation>%4.2f ± %.2f м/с  ≠</translation>
    </message>
    <message>
        <source>Cross-correlation of the two impulses: %.3f ± %.3f samples between them, after a channel skew of %.3f samples</source>
        <translation>Взаимная корреляция двух импульсов: между ними %.3f ± %.3f отсчёта, с учётом сдвига каналов %.3f отсчёта</translation>
    </message>
    <message>
        <source>≠ The threshold figure lies outside both errors: noise probably triggered it early.</source>
        <translation>≠ Пороговое значение вне обеих погрешностей: вероятно, шум дал ранний запуск.</translation>
    </message>
    <message>
        <source>≠ early trigger?</source>
        <translation>≠ ранний запуск?</translation>
    </message>
    <message>
        <source>Channel s&amp;kew...</source>
        <translation>&amp;Сдвиг каналов...</translation>
    </message>
    <message>
        <source>Channel skew</source>
        <translation>Сдвиг каналов</translation>
    </message>
    <message>
        <source>A sound card may record its 2nd channel a little after its 1st. Measure that skew once; the precise figure takes it off every delay.</source>
        <translation>Звуковая карта может записывать 2-й канал чуть позже 1-го. Измерьте этот сдвиг один раз: точное значение вычитает его из каждой задержки.</translation>
    </message>
    <message>
        <source>One sensor fed to both inputs (a Y cable)</source>
        <translation>Один датчик на оба входа (Y-кабель)</translation>
    </message>
    <message>
        <source>Two shots, the second with the sensors swapped on the path</source>
        <translation>Два выстрела, во втором датчики переставлены</translation>
    </message>
    <message>
        <source>Feed one sensor to both inputs, record or load a shot in the main window, then take it here. The delay measured is the skew.</source>
        <translation>Подключите один датчик к обоим входам, запишите или загрузите выстрел в главном окне и возьмите его здесь. Измеренная задержка и есть сдвиг.</translation>
    </message>
    <message>
        <source>Record or load a shot and take it. Then swap the two sensors on the path (each keeps its cable and input), record or load a second shot and take it as the swapped one. Half the sum of the two delays is the skew, together with the bias of sensors that ring differently.</source>
        <translation>Запишите или загрузите выстрел и возьмите его. Затем поменяйте датчики местами на трассе (каждый со своим кабелем и входом), запишите или загрузите второй выстрел и возьмите его как выстрел с перестановкой. Половина суммы двух задержек и есть сдвиг, вместе со смещением от различия датчиков.</translation>
    </message>
    <message>
        <source>Take the current wave</source>
        <translation>Взять текущую запись</translation>
    </message>
    <message>
        <source>Take it as the swapped shot</source>
        <translation>Взять как выстрел с перестановкой</translation>
    </message>
    <message>
        <source>Delay: %.3f ± %.3f samples</source>
        <translation>Задержка: %.3f ± %.3f отсчёта</translation>
    </message>
    <message>
        <source>Skew found: %.3f ± %.3f samples</source>
        <translation>Найденный сдвиг: %.3f ± %.3f отсчёта</translation>
    </message>
    <message>
        <source>Skew in use: %.3f samples</source>
        <translation>Текущий сдвиг: %.3f отсчёта</translation>
    </message>
    <message>
        <source>Use the skew found</source>
        <translation>Применить найденный сдвиг</translation>
    </message>
    <message>
        <source>Set the skew to 0</source>
        <translation>Обнулить сдвиг</translation>
    </message>
    <message>
        <source>%.0f m/s is below the minimum of %u m/s</source>
        <translation>%.0f м/с ниже минимума %u м/с</translation>
    </message>
    <message>
        <source>%.0f m/s is above the maximum of %u m/s</source>
        <translation>%.0f м/с выше максимума %u м/с</translation>
    </message>
    <message>
        <source>the 2nd sensor heard it first</source>
        <translation>2-й датчик сработал первым</translation>
    </message>
    <message>
        <source>Maximum speed, m/s</source>
        <translation>Максимальная скорость, м/с</translation>
    </message>
    <message>
        <source>Only shots that reach the 1st sensor first</source>
        <translation>Только выстрелы, дошедшие сначала до 1-го датчика</translation>
    </message>
    <message>
        <source>clipped channel (lower the gain)</source>
        <translation>перегрузка канала (уменьшите усиление)</translation>
    </message>
    <message>
        <source>echo</source>
        <translation>эхо</translation>
    </message>
    <message>
        <source>sensors ring differently (calibrate)</source>
        <translation>датчики звучат по-разному (откалибруйте)</translation>
    </message>
    <message>
        <source>a sensor wired the other way round</source>
        <translation>датчик подключён наоборот</translation>
    </message>
    <message>
        <source>no skew measured (calibrate)</source>
        <translation>сдвиг не измерен (откалибруйте)</translation>
    </message>
    <message>
        <source>Can&apos;t use the folder %s for the history (%s).
The history is kept in %s.</source>
        <translation>Не удаётся вести историю в папке %s (%s).
История хранится в %s.</translation>
    </message>
    <message>
        <source>skew too uncertain (calibrate with more shots)</source>
        <translation>сдвиг слишком неточен (откалибруйте по большему числу выстрелов)</translation>
    </message>
    <message>
        <source>Threshold figure</source>
        <translation>Пороговое значение</translation>
    </message>
    <message>
        <source>Precise figure</source>
        <translation>Точное значение</translation>
    </message>
    <message>
        <source>%d of %d without a precise figure</source>
        <translation>%d из %d без точного значения</translation>
    </message>
    <message>
        <source>Echo at %.3f s of shot %u, not a shot</source>
        <translation>Эхо на %.3f с от выстрела %u, не выстрел</translation>
    </message>
    <message>
        <source>Sound at %.3f s inside the hold-off of shot %u, not a shot</source>
        <translation>Звук на %.3f с в паузе после выстрела %u, не выстрел</translation>
    </message>
    <message>
        <source>Listening stalled for %.1f s at %.3f s: the shots in that time are lost</source>
        <translation>Прослушивание замерло на %.1f с в момент %.3f с: выстрелы за это время потеряны</translation>
    </message>
    <message>
        <source>Listening ... %u measured, %u missed, %u not shots</source>
        <translation>Слушаю ... измерено %u, не измерено %u, не выстрелов %u</translation>
    </message>
    <message>
        <source>Listening ended: %u measured, %u missed, %u not shots</source>
        <translation>Прослушивание окончено: измерено %u, не измерено %u, не выстрелов %u</translation>
    </message>
    <message>
        <source>Can&apos;t save the wave of shot %u as %s: %s</source>
        <translation>Не удаётся сохранить запись выстрела %u как %s: %s</translation>
    </message>
    <message>
        <source>Can&apos;t keep the shots&apos; waves in %s: %s</source>
        <translation>Не удаётся сохранять записи выстрелов в %s: %s</translation>
    </message>
    <message>
        <source>Input (empty: the sound server&apos;s default)</source>
        <translation>Вход (пусто: вход звукового сервера по умолчанию)</translation>
    </message>
    <message>
        <source>Range display</source>
        <translation>Табло</translation>
    </message>
    <message>
        <source>Not listening</source>
        <translation>Не слушаю</translation>
    </message>
    <message>
        <source>Armed: fire</source>
        <translation>Готов: стреляйте</translation>
    </message>
    <message>
        <source>Shot %u taken, armed</source>
        <translation>Выстрел %u принят, готов</translation>
    </message>
    <message>
        <source>Shot %u missed: %s</source>
        <translation>Выстрел %u не измерен: %s</translation>
    </message>
    <message>
        <source>no shot yet</source>
        <translation>выстрелов ещё нет</translation>
    </message>
    <message>
        <source>precise %.2f ± %.2f %s</source>
        <translation>точно %.2f ± %.2f %s</translation>
    </message>
    <message>
        <source>SD</source>
        <translation>СКО</translation>
    </message>
    <message>
        <source>ES</source>
        <translation>Разброс</translation>
    </message>
    <message>
        <source>Energy</source>
        <translation>Энергия</translation>
    </message>
    <message>
        <source>Sound on each shot and miss</source>
        <translation>Звук при каждом выстреле и неудаче</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Единицы</translation>
    </message>
    <message>
        <source>m/s</source>
        <translation>м/с</translation>
    </message>
    <message>
        <source>ft/s</source>
        <translation>фут/с</translation>
    </message>
    <message>
        <source>J</source>
        <translation>Дж</translation>
    </message>
    <message>
        <source>ft·lbf</source>
        <translation>фут·фунт</translation>
    </message>
    <message>
        <source>There is no wave to take: record or load a shot in the main window first.</source>
        <translation>Нет записи: сначала запишите или загрузите выстрел в главном окне.</translation>
    </message>
    <message>
        <source>%s  (%.2f µs at %u Hz)</source>
        <translation>%s  (%.2f мкс при %u Гц)</translation>
    </message>
    <message>
        <source>Delete %u of the %u entries from the history?</source>
        <translation>Удалить %u из %u записей истории?</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Импорт...</translation>
    </message>
    <message>
        <source>Can&apos;t import the file: it is not a file of a chronograph this program reads, or it is damaged. The status line names the line. Nothing of it was imported.</source>
        <translation>Не удаётся импортировать файл: это не файл хронографа, который читает программа, или он повреждён. Строка состояния называет строку. Ничего из него не импортировано.</translation>
    </message>
    <message>
        <source>Can&apos;t import: the shot log tarvik.db cannot be opened or written (in use, no room or no access).</source>
        <translation>Импорт невозможен: журнал выстрелов tarvik.db не удаётся открыть или записать (занят, нет места или нет доступа).</translation>
    </message>
    <message>
        <source>in doubt: %s</source>
        <translation>сомнительно: %s</translation>
    </message>
    <message>
        <source>2nd channel first</source>
        <translation>2-й канал первым</translation>
    </message>
    <message>
        <source>Skew %.3f ± %.3f</source>
        <translation>Сдвиг %.3f ± %.3f</translation>
    </message>
    <message>
        <source>No skew measured</source>
        <translation>Сдвиг не измерен</translation>
    </message>
    <message>
        <source>The sound card&apos;s channel skew in samples, taken off the precise figure; Channel skew... on the window&apos;s menu measures it.</source>
        <translation>Сдвиг каналов звуковой карты в отсчётах, вычитается из точного значения; его измеряет пункт «Сдвиг каналов...» в меню окна.</translation>
    </message>
    <message>
        <source>Lan&amp;guage...</source>
        <translation>&amp;Язык...</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет файла</translation>
    </message>
    <message>
        <source>The sound input delivered nothing for %.1f s, so listening has ended</source>
        <translation>Звуковой вход ничего не передавал %.1f с, прослушивание окончено</translation>
    </message>
    <message>
        <source>, a stall of %.1f s</source>
        <translation>, задержка %.1f с</translation>
    </message>
    <message>
        <source>, %u stalls, %.1f s in all</source>
        <translation>, задержек: %u, всего %.1f с</translation>
    </message>
    <message>
        <source>The sound server does not answer, so listening cannot start</source>
        <translation>Звуковой сервер не отвечает, прослушивание не может начаться</translation>
    </message>
    <message>
        <source>%u shots, the last: %.3f ± %.3f samples</source>
        <translation>выстрелов: %u, последний: %.3f ± %.3f отсчёта</translation>
    </message>
    <message>
        <source>from %u + %u shots</source>
        <translation>по %u + %u выстрелам</translation>
    </message>
    <message>
        <source>The sound device stopped, so listening has ended: %s</source>
        <translation>Звуковое устройство остановилось, прослушивание окончено: %s</translation>
    </message>
    <message>
        <source>Undo delete</source>
        <translation>Отменить удаление</translation>
    </message>
    <message>
        <source>Can&apos;t undo the delete: tarvik.dat no longer holds the entries shown (another copy of the program changed it). Nothing was put back.</source>
        <translation>Отменить удаление невозможно: в tarvik.dat уже нет показанных записей (его изменила другая копия программы). Ничего не восстановлено.</translation>
    </message>
    <message>
        <source>Can&apos;t undo the delete: tarvik.dat or its descriptions file could not be replaced (in use by another copy of the program, no room or no access). Nothing was put back.</source>
        <translation>Отменить удаление невозможно: tarvik.dat или его файл описаний не удалось заменить (занят другой копией программы, нет места или нет доступа). Ничего не восстановлено.</translation>
    </message>
    <message>
        <source>New string</source>
        <translation>Новая серия</translation>
    </message>
    <message>
        <source>Strings...</source>
        <translation>Серии...</translation>
    </message>
    <message>
        <source>Can&apos;t change the strings: the shot log tarvik.db cannot be opened or written (in use, no room or no access). The history is stored all the same.</source>
        <translation>Не удаётся изменить серии: журнал выстрелов tarvik.db не удаётся открыть или записать (занят, нет места или нет доступа). История всё равно сохраняется.</translation>
    </message>
    <message>
        <source>Can&apos;t export the strings: the file cannot be written, or the shot log tarvik.db cannot be read.</source>
        <translation>Не удаётся экспортировать серии: файл не удаётся записать или журнал выстрелов tarvik.db не удаётся прочитать.</translation>
    </message>
</context>
<context>
    <name>StringsCommands</name>
    <message>
        <source>The shot log tarvik.db could not be opened at start-up.</source>
        <translation>Журнал выстрелов tarvik.db не удалось открыть при запуске.</translation>
    </message>
    <message>
        <source>The history is stored all the same.</source>
        <translation>История всё равно сохраняется.</translation>
    </message>
    <message>
        <source>String %s</source>
        <translation>Серия %s</translation>
    </message>
    <message>
        <source>Can&apos;t start a new string.</source>
        <translation>Не удаётся начать новую серию.</translation>
    </message>
    <message>
        <source>New string &quot;%s&quot;: the next shots join it</source>
        <translation>Новая серия «%s»: следующие выстрелы войдут в неё</translation>
    </message>
    <message>
        <source>Can&apos;t change the string.</source>
        <translation>Не удаётся изменить серию.</translation>
    </message>
    <message>
        <source>Exported %zu string to %s</source>
        <translation>Экспортирована %zu серия в %s</translation>
    </message>
    <message>
        <source>Exported %zu strings to %s</source>
        <translation>Экспортировано серий: %zu, в %s</translation>
    </message>
    <message>
        <source>The shot log has no string %lld (%s); nothing exported</source>
        <translation>В журнале выстрелов нет серии %lld (%s); ничего не экспортировано</translation>
    </message>
    <message>
        <source>deleted by another copy?</source>
        <translation>удалена другой копией?</translation>
    </message>
    <message>
        <source>%s cannot be written</source>
        <translation>%s не удаётся записать</translation>
    </message>
    <message>
        <source>; written before it: %s</source>
        <translation>; до этого записано: %s</translation>
    </message>
</context>
<context>
    <name>StringsVerb</name>
    <message>
        <source>%lld	%s	%zu shots	mean %s SD %s ES %s m/s	precise: mean %s SD %s ES %s m/s</source>
        <translation>%lld	%s	выстрелов: %zu	средняя %s СКО %s разброс %s м/с	точная: средняя %s СКО %s разброс %s м/с</translation>
    </message>
</context>
<context>
    <name>tarvik::CMeterDlg</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>tarvik::LanguageDlg</name>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>The desktop&apos;s language</source>
        <translation>Язык рабочего стола</translation>
    </message>
    <message>
        <source>The language changes at the next start.</source>
        <translation>Язык сменится при следующем запуске.</translation>
    </message>
</context>
<context>
    <name>tarvik::SkewDialog</name>
    <message>
        <source>Several shots, then several with the sensors swapped on the path</source>
        <translation>Несколько выстрелов, затем несколько с переставленными датчиками</translation>
    </message>
    <message>
        <source>Record or load a shot and take it, several times (5 or more). Then swap the two sensors on the path (each keeps its cable and input) and take as many shots that way. The error falls with the number of shots; a shot taken one way after swapped ones starts a new series.</source>
        <translation>Запишите или загрузите выстрел и возьмите его, несколько раз (5 и больше). Затем поменяйте датчики местами на трассе (каждый со своим кабелем и входом) и возьмите столько же выстрелов так. Погрешность падает с числом выстрелов; выстрел в прежнем положении после переставленных начинает новую серию.</translation>
    </message>
    <message>
        <source>Its error: ± %1 samples</source>
        <translation>Его погрешность: ± %1 отсчёта</translation>
    </message>
    <message>
        <source>None measured: the precise figure takes the skew as 0.</source>
        <translation>Не измерен: точное значение считает сдвиг равным 0.</translation>
    </message>
</context>
<context>
    <name>tarvik::StatisticsWindow</name>
    <message>
        <source>g</source>
        <translation>г</translation>
    </message>
    <message>
        <source>gr</source>
        <translation>гран</translation>
    </message>
</context>
<context>
    <name>tarvik::StringsWindow</name>
    <message>
        <source>Strings of shots</source>
        <translation>Серии выстрелов</translation>
    </message>
    <message>
        <source>New string</source>
        <translation>Новая серия</translation>
    </message>
    <message>
        <source>The next shots join a new string (Ctrl+N)</source>
        <translation>Следующие выстрелы войдут в новую серию (Ctrl+N)</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Источник</translation>
    </message>
    <message>
        <source>SD (n-1)</source>
        <translation>СКО (n-1)</translation>
    </message>
    <message>
        <source>SD (n)</source>
        <translation>СКО (n)</translation>
    </message>
    <message>
        <source>ES</source>
        <translation>Разброс</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Sample standard deviation, over n - 1</source>
        <translation>Выборочное СКО, по n - 1</translation>
    </message>
    <message>
        <source>Population standard deviation, over n: what Garmin Xero shows, given for the strings imported from it</source>
        <translation>СКО генеральной совокупности, по n: так считает Garmin Xero; дано для серий, импортированных из него</translation>
    </message>
    <message>
        <source>The string selected</source>
        <translation>Выбранная серия</translation>
    </message>
    <message>
        <source>Conditions, distance, anything worth keeping</source>
        <translation>Условия, дистанция, всё, что стоит сохранить</translation>
    </message>
    <message>
        <source>Keep the changes</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Rifle or gun</source>
        <translation>Винтовка или пистолет</translation>
    </message>
    <message>
        <source>Pellet</source>
        <translation>Пуля</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Масса</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Заметки</translation>
    </message>
    <message>
        <source>Side by side</source>
        <translation>Сравнение</translation>
    </message>
    <message>
        <source>Select two or more strings to compare them.</source>
        <translation>Выделите две серии или больше, чтобы сравнить их.</translation>
    </message>
    <message>
        <source>Mean ± SD</source>
        <translation>Средняя ± СКО</translation>
    </message>
    <message>
        <source>Show in the statistics</source>
        <translation>Показать в статистике</translation>
    </message>
    <message>
        <source>Garmin Xero (ShotView) CSV, a file a string</source>
        <translation>CSV Garmin Xero (ShotView), по файлу на серию</translation>
    </message>
    <message>
        <source>Tarvik Meter history CSV</source>
        <translation>CSV истории Tarvik Meter</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Экспорт...</translation>
    </message>
    <message>
        <source>New shots join this string</source>
        <translation>Новые выстрелы входят в эту серию</translation>
    </message>
</context>
</TS>
