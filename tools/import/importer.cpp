/*
 * Lists the modules of a SWORD library, decides what each can become here, and converts the chosen
 * ones into program files that are committed through an OutputTree. The constructor classifies
 * every module and gives the supported ones a target; Import then opens a module by name and sends
 * it down the verse path or the dictionary path. The verse path also leaves the references it
 * found in a state file per module. WriteCrossReferences and WriteHotlist work from what the tree
 * holds on disk and not from the modules, so they belong after the imports whose results they
 * should include.
 */
#include "tools/import/importer.h"

#include <swmgr.h>
#include <swmodule.h>
#include <listkey.h>
#include <versekey.h>
#include <versificationmgr.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>

#include "tools/import/book_table.h"
#include "tools/import/driver_check.h"
#include "tools/import/formats.h"
#include "tools/import/locale_names.h"
#include "tools/import/markup.h"

namespace lvimport {
namespace {

// Gives an empty string for a key that is absent as well as for one with an empty value, because
// SWORD returns null for a missing entry and Qt turns that into a null string. Callers that must
// tell the two apart look into the configuration map themselves, as the constructor does for the
// cipher key.
QString Conf(sword::SWModule* m, const char* key)
{
    return QString::fromUtf8(m->getConfigEntry(key));
}

// every value of a key that may repeat ("Feature", "GlobalOptionFilter")
QStringList Entries(sword::SWModule* m, const char* key)
{
    QStringList out;
    // The map may hold a key several times, and getConfigEntry gives a single value, so the whole
    // range between the two bounds is walked.
    const sword::ConfigEntMap& cfg = m->getConfig();
    for (auto it = cfg.lower_bound(key); it != cfg.upper_bound(key); ++it)
        out << QString::fromUtf8(it->second.c_str());
    return out;
}

// Makes a file name that needs no escaping: ASCII letters and digits, "-" and "_" stay, and any
// other character becomes "_". "My Bible (2)" turns into "my_bible__2_". Different names can
// therefore give the same result, which is why the constructor keeps a set of the names taken.
QString SafeName(QString s)
{
    s = s.toLower();
    for (QChar& c : s)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    return s;
}

// Number of index records of a testament in a versification (what the drivers store).
qint64 IndexRecords(const sword::VersificationMgr::System* sys, int testament)
{
    // -1 stands for "cannot be told": either the versification is unknown or the testament has no
    // books in it.
    if (!sys)
        return -1;
    // Books of both testaments are numbered in one row from 0, and this is the count of Old
    // Testament ones, so it is also the index of the first New Testament book.
    const int ot = sys->getBMAX()[0];
    const int first = testament == 1 ? 0 : ot;
    const int last = testament == 1 ? ot : sys->getBookCount();
    if (last <= first)
        return -1;
    const sword::VersificationMgr::Book* b = sys->getBook(last - 1);
    const int chapters = b->getChapterMax();
    // offset of the last verse of the testament + 1
    const long offset = sys->getOffsetFromVerse(last - 1, chapters, b->getVerseMax(chapters));
    // Offsets start at 0, hence the added one. If the Old Testament's last verse had offset 100
    // and the New Testament's last verse 150, the counts would be 101 here and 150 - 100 + 1 = 51
    // below.
    if (testament == 1)
        return offset + 1;
    // New Testament offsets follow the Old Testament's ones
    const sword::VersificationMgr::Book* ob = sys->getBook(ot - 1);
    const long otEnd = sys->getOffsetFromVerse(ot - 1, ob->getChapterMax(), ob->getVerseMax(ob->getChapterMax()));
    return offset - otEnd + 1;
}

}  // namespace

// Holds the open libraries, the classified module list and the settings, so that no SWORD type is
// needed by users of Importer. Modules belong to their SWMgr, and the raw pointers passed around
// here stay valid as long as that manager lives.
struct Importer::Impl {
    // The library the module list was read from. It stays open for the importer's lifetime because
    // Open asks it for modules again at import time.
    std::unique_ptr<sword::SWMgr> system;
    // private libraries for modules that need another driver than their configuration names
    QList<std::shared_ptr<QTemporaryDir>> privateDirs;
    // Keyed by module name and consulted before the main library. It is declared after privateDirs
    // on purpose: members are destroyed in reverse order, so the managers close before the
    // temporary folders they read from are deleted.
    QMap<QString, std::shared_ptr<sword::SWMgr>> privateMgrs;
    QList<SourceModule> modules;
    // Module names or abbreviations for which the user settles the question of Strong's numbers;
    // HasStrongs reads them.
    QStringList strongsKeep, strongsDrop;
    QString localeFolder = DefaultLocaleFolder();

    // A module with a private library must come from there, since the main library would read its
    // data with the wrong driver. Gives null when the library does not know the name.
    sword::SWModule* Open(const QString& name)
    {
        if (privateMgrs.contains(name))
            return privateMgrs.value(name)->getModule(name.toUtf8().constData());
        return system->getModule(name.toUtf8().constData());
    }

    // Joins the module's data path to the library's prefix unless it is absolute already. For
    // Bibles and commentaries the result is a folder to which "ot" or "nt" is appended directly;
    // for dictionaries it may be a file prefix such as ".../nave/nave", to which ".idx" is
    // appended.
    QString DataDir(sword::SWModule* m)
    {
        QString prefix = Conf(m, "PrefixPath");
        QString data = Conf(m, "DataPath");
        if (data.startsWith(QLatin1String("./")))
            data = data.mid(2);
        QString path = QDir::isAbsolutePath(data) ? data : prefix + data;
        return path;
    }

    // The driver the data is really in, when it differs from the configuration's.
    // The driver the data is really in, when it differs from the configuration's.
    QString DataDriver(sword::SWModule* m)
    {
        // The check compares the size of each testament's index file with the number of records
        // its versification calls for. A driver for which no index suffix is known is not checked
        // and counts as correct.
        const QString drv = Conf(m, "ModDrv");
        const QString suffix = IndexSuffixOf(drv);
        if (suffix.isEmpty())
            return {};
        QString v11n = Conf(m, "Versification");
        // SWORD's default when a configuration names no versification; the constructor and
        // ImportVerseModule use the same fallback, and the three must agree.
        if (v11n.isEmpty())
            v11n = QStringLiteral("KJV");
        const auto* sys =
            sword::VersificationMgr::getSystemVersificationMgr()->getVersificationSystem(v11n.toUtf8().constData());
        QList<TestamentIndex> testaments;
        for (int t = 1; t <= 2; ++t) {
            // A testament without an index file is passed on with size 0, so a module of the New
            // Testament alone can still be judged by the other file.
            const QFileInfo fi(DataDir(m) + (t == 1 ? QStringLiteral("ot") : QStringLiteral("nt")) + suffix);
            testaments << TestamentIndex{fi.exists() ? fi.size() : 0, IndexRecords(sys, t)};
        }
        return RealDriver(drv, testaments);
    }

    // A library of one module read through a corrected copy of its configuration; the
    // system's files stay as they are.
    bool OpenPrivately(sword::SWModule* m, const QString& driver)
    {
        // Builds a small SWORD library in a temporary folder: a link to the real data and a
        // configuration that names the right driver. Nothing is registered until the new library
        // has actually opened the module, so on failure the folder vanishes with this pointer and
        // the caller marks the module unsupported.
        auto dir = std::make_shared<QTemporaryDir>();
        if (!dir->isValid())
            return false;
        QDir(dir->path()).mkpath(QStringLiteral("mods.d"));
        QString data = DataDir(m);
        QString base;
        // A link can point to the folder but not to a prefix, so the prefix is split.
        // ".../nave/nave" gives the folder ".../nave/" and the base "nave", and the path written
        // below becomes "./data/nave"; a path ending in "/" leaves the base empty and gives
        // "./data/".
        if (!data.endsWith(QLatin1Char('/'))) {  // a file prefix ("…/nave/nave")
            base = QFileInfo(data).fileName();
            data = QFileInfo(data).path() + QLatin1Char('/');
        }
        if (!QFile::link(QDir(data).absolutePath(), dir->path() + QStringLiteral("/data")))
            return false;
        // The section keeps the module's own name, because Open looks the module up in the private
        // library under that same name.
        QByteArray conf = "[" + QByteArray(m->getName()) + "]\n";
        const sword::ConfigEntMap& cfg = m->getConfig();
        // Driver and data path are left out of this list since corrected ones are appended below.
        // Any other key the import reads but that is missing here comes back empty for a privately
        // opened module, so a new use of Conf on an imported module may need its key added.
        static const QSet<QString> copied = {
            QStringLiteral("SourceType"),    QStringLiteral("Encoding"),      QStringLiteral("CompressType"),
            QStringLiteral("BlockType"),     QStringLiteral("Versification"), QStringLiteral("Direction"),
            QStringLiteral("Lang"),          QStringLiteral("Feature"),       QStringLiteral("GlobalOptionFilter"),
            QStringLiteral("Category"),      QStringLiteral("Description"),   QStringLiteral("Abbreviation"),
            QStringLiteral("CipherKey"),     QStringLiteral("About"),         QStringLiteral("DistributionLicense"),
            QStringLiteral("ShortCopyright")};
        for (auto it = cfg.begin(); it != cfg.end(); ++it) {
            const QString key = QString::fromUtf8(it->first.c_str());
            if (!copied.contains(key))
                continue;
            QByteArray value(it->second.c_str());
            // An entry of the configuration ends at the line end, so a line break inside a value
            // would cut it off and turn the rest into a line of its own.
            value.replace('\n', ' ');
            conf += QByteArray(it->first.c_str()) + "=" + value + "\n";
        }
        conf += "ModDrv=" + driver.toUtf8() + "\n";
        conf += "DataPath=./data/" + base.toUtf8() + "\n";
        QFile f(dir->path() + QStringLiteral("/mods.d/module.conf"));
        if (!f.open(QIODevice::WriteOnly) || f.write(conf) != conf.size())
            return false;
        // The file must be closed before the library is opened, or part of the text could still
        // sit in the write buffer.
        f.close();
        // The last argument keeps SWORD from adding the modules of the user's home folder, so the
        // library holds this one module.
        auto mgr = std::make_shared<sword::SWMgr>(dir->path().toUtf8().constData(), true, nullptr, false, false);
        if (!mgr->getModule(m->getName()))
            return false;
        // The folder has to be kept along with the manager: it is deleted as soon as its last
        // shared pointer goes.
        privateDirs << dir;
        privateMgrs.insert(QString::fromUtf8(m->getName()), mgr);
        return true;
    }

    // Decides in a fixed order: the user's drop list, then the keep list, then what the module
    // declares. A name on both lists is therefore dropped. Names are compared without regard to
    // case, with the module's name or its abbreviation.
    bool HasStrongs(sword::SWModule* m) const
    {
        const QString name = QString::fromUtf8(m->getName());
        auto listed = [&](const QStringList& l) {
            for (const QString& s : l)
                if (s.compare(name, Qt::CaseInsensitive) == 0 ||
                    s.compare(Conf(m, "Abbreviation"), Qt::CaseInsensitive) == 0)
                    return true;
            return false;
        };
        if (listed(strongsDrop))
            return false;
        if (listed(strongsKeep))
            return true;
        // Either sign is enough: the feature entry, or a filter whose name ends in "Strongs", such
        // as "OSISStrongs".
        bool declared = false;
        for (const QString& f : Entries(m, "Feature"))
            if (f.compare(QLatin1String("StrongsNumbers"), Qt::CaseInsensitive) == 0)
                declared = true;
        for (const QString& f : Entries(m, "GlobalOptionFilter"))
            if (f.endsWith(QLatin1String("Strongs"), Qt::CaseInsensitive))
                declared = true;
        if (!declared)
            return false;
        // Some publishers mark every text of theirs with the feature because their tools
        // add machine-aligned numbers; a text whose own description does not speak of
        // Strong's numbers is taken without them.
        const QString about = Conf(m, "Description") + QLatin1Char(' ') + Conf(m, "About");
        return about.contains(QLatin1String("Strong"), Qt::CaseInsensitive);
    }

    // Decodes text by the module's declared encoding; whatever is not marked Latin-1 is read as
    // UTF-8. SCSU modules do not get this far, as the constructor marks them unsupported.
    static QString Text(sword::SWModule* m, const char* raw)
    {
        const QString enc = Conf(m, "Encoding");
        if (enc.compare(QLatin1String("Latin-1"), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(raw);
        return QString::fromUtf8(raw);
    }

    // Passages of references given as text, placed by SWORD's reference parser.
    static QList<Passage> ParseTextRefs(const QStringList& texts, sword::VerseKey* context)
    {
        // The context supplies what a reference leaves out: with the key in John 3, "v. 5" or
        // "4:2" is looked for from there. The caller must therefore have the key at the entry the
        // texts come from. The parser works on a copy, so the caller's key is not moved.
        QList<Passage> out;
        for (const QString& t : texts) {
            sword::VerseKey parser(context);
            sword::ListKey list = parser.parseVerseList(t.toUtf8().constData(), context->getText(), false);
            // one passage per element: a range ("Matthew-Revelation") is walked as its
            // bounds, not verse by verse
            for (int i = 0; i < list.getCount(); ++i) {
                // Elements that are not verse keys carry no position and are passed over.
                auto* vk = dynamic_cast<sword::VerseKey*>(list.getElement(i));
                if (!vk)
                    continue;
                Passage p;
                if (vk->isBoundSet()) {
                    // A range inside one chapter keeps both ends: "John 3:16-18" gives book 43,
                    // chapter 3, verse 16 and verse2 18. A range that crosses a chapter or book
                    // keeps its start alone, because a Passage has room for a second verse but not
                    // for a second chapter. The testament is compared too, since getBook counts
                    // within its testament.
                    const sword::VerseKey lo = vk->getLowerBound(), hi = vk->getUpperBound();
                    p.book = BookByOsis(QString::fromUtf8(lo.getOSISBookName()));
                    p.chapter = lo.getChapter();
                    p.verse = lo.getVerse();
                    if (hi.getBook() == lo.getBook() && hi.getTestament() == lo.getTestament() &&
                        hi.getChapter() == lo.getChapter() && hi.getVerse() > lo.getVerse())
                        p.verse2 = hi.getVerse();
                } else {
                    p.book = BookByOsis(QString::fromUtf8(vk->getOSISBookName()));
                    p.chapter = vk->getChapter();
                    p.verse = vk->getVerse();
                }
                // Book 0 means a book outside the 66, and such references are dropped. A reference
                // to a whole chapter is taken as its verse 1.
                if (p.book > 0 && p.chapter > 0) {
                    if (p.verse <= 0)
                        p.verse = 1;
                    out << p;
                }
            }
        }
        return out;
    }

    // One file per imported unit, so importing a module again replaces its own references and
    // leaves those of the others alone. SaveRefs writes it and WriteCrossReferences reads it.
    QString RefsFile(const QString& unit, OutputTree& tree) const
    {
        return tree.StatePath() + unit + QStringLiteral(".refs");
    }

    void SaveRefs(const QString& unit, const QMap<Passage, QList<Passage>>& refs, OutputTree& tree)
    {
        const QString path = RefsFile(unit, tree);
        // A module that no longer yields references must not leave the file of an earlier import
        // behind, or WriteCrossReferences would still count it.
        if (refs.isEmpty()) {
            QFile::remove(path);
            return;
        }
        QDir().mkpath(tree.StatePath());
        // One line per reference with seven numbers: the verse it stands at, then book, chapter,
        // verse and verse2 of its target. John 3:16 pointing to Romans 5:8 is "43 3 16", a tab and
        // "45 5 8 0". WriteCrossReferences skips lines with another count of fields, so both must
        // change together.
        QByteArray text;
        for (auto it = refs.constBegin(); it != refs.constEnd(); ++it)
            for (const Passage& p : it.value())
                text += QStringLiteral("%1 %2 %3\t%4 %5 %6 %7\n")
                            .arg(it.key().book)
                            .arg(it.key().chapter)
                            .arg(it.key().verse)
                            .arg(p.book)
                            .arg(p.chapter)
                            .arg(p.verse)
                            .arg(p.verse2)
                            .toLatin1();
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
    }

    ImportResult ImportVerseModule(const SourceModule& src, sword::SWModule* m, OutputTree& tree,
                                   const ProgressFn& progress);
    ImportResult ImportDictionary(const SourceModule& src, sword::SWModule* m, OutputTree& tree,
                                  const ProgressFn& progress);
};

// Classifies the modules once, in the order the library lists them. That order matters: the first
// suitable lexicon takes the Hebrew or Greek place, and the first module with a given file name
// keeps it.
Importer::Importer(const QString& swordPath) : d(new Impl)
{
    // Without a path SWORD finds its library by its own rules. With one, the last argument shuts
    // out the modules in the user's home folder, so that the given library alone is listed.
    if (swordPath.isEmpty())
        d->system = std::make_unique<sword::SWMgr>();
    else
        d->system = std::make_unique<sword::SWMgr>(QDir(swordPath).absolutePath().toUtf8().constData(), true, nullptr,
                                                   false, false);
    QSet<QString> taken;
    bool hebrew = false, greek = false;
    for (auto& it : d->system->getModules()) {
        sword::SWModule* m = it.second;
        SourceModule s;
        s.name = QString::fromUtf8(m->getName());
        s.description = Conf(m, "Description");
        s.abbreviation = Conf(m, "Abbreviation");
        const QString type = QString::fromUtf8(m->getType());
        const QString cipher = Conf(m, "CipherKey");
        const QString driver = d->DataDriver(m);
        // A difference in driver is not fatal as long as a private library can be opened: the
        // module stays importable and carries a note, which Import puts into its result. Otherwise
        // the reason is set here and the module ends up unsupported.
        if (!driver.isEmpty()) {
            if (d->OpenPrivately(m, driver)) {
                s.driverNote =
                    QStringLiteral("its data is in the %1 format although its configuration names %2; read as %1")
                        .arg(driver, Conf(m, "ModDrv"));
            } else {
                s.why = QStringLiteral("its configuration names the %1 driver, but the data is in the %2 format")
                            .arg(Conf(m, "ModDrv"), driver);
            }
        }
        QStringList features = Entries(m, "Feature");
        if (!s.why.isEmpty()) {
            // The order of these tests counts: reasons why the data cannot be read come before the
            // module's type, so an unreadable lexicon does not use up the Hebrew or Greek place.
            s.kind = Kind::Unsupported;
        } else if (Conf(m, "Encoding").compare(QLatin1String("SCSU"), Qt::CaseInsensitive) == 0) {
            s.why = QStringLiteral("SCSU text is not supported");
        } else if (m->getConfig().find("CipherKey") != m->getConfig().end() && cipher.isEmpty()) {
            // A cipher entry that is present but empty marks a locked module, while a module
            // without the entry is not encrypted. Conf gives an empty string for both, hence the
            // look into the map.
            s.why = QStringLiteral("the module is locked (no unlock key)");
        } else if (type == QLatin1String(sword::SWMgr::MODTYPE_BIBLES)) {
            s.kind = Kind::Bible;
        } else if (type == QLatin1String(sword::SWMgr::MODTYPE_COMMENTARIES)) {
            s.kind = Kind::Commentary;
        } else if (type == QLatin1String(sword::SWMgr::MODTYPE_LEXDICTS) ||
                   type == QLatin1String(sword::SWMgr::MODTYPE_DAILYDEVOS)) {
            s.kind = Kind::Dictionary;
            // There is one Hebrew and one Greek lexicon place. The first module with the feature
            // takes it, and later ones remain ordinary dictionaries. A module with both features
            // becomes the Greek one if the Hebrew place is already filled.
            if (features.contains(QStringLiteral("HebrewDef")) && !hebrew) {
                s.kind = Kind::HebrewLexicon;
                hebrew = true;
            } else if (features.contains(QStringLiteral("GreekDef")) && !greek) {
                s.kind = Kind::GreekLexicon;
                greek = true;
            }
        } else {
            s.why = QStringLiteral("%1 modules have no counterpart here").arg(type);
        }
        // The branches above that set a reason do not all set the kind, so this ties the two
        // together: whatever has a reason is unsupported.
        if (s.kind != Kind::Unsupported && !s.why.isEmpty())
            s.kind = Kind::Unsupported;
        // ImportVerseModule uses the versification without testing it for null, so a Bible or
        // commentary with an unknown one must be turned away here.
        if ((s.kind == Kind::Bible || s.kind == Kind::Commentary) &&
            sword::VersificationMgr::getSystemVersificationMgr()->getVersificationSystem(
                (Conf(m, "Versification").isEmpty() ? QStringLiteral("KJV") : Conf(m, "Versification"))
                    .toUtf8()
                    .constData()) == nullptr) {
            s.kind = Kind::Unsupported;
            s.why = QStringLiteral("unknown versification %1").arg(Conf(m, "Versification"));
        }
        // the folder or file name is the SWORD module's name in small letters
        QString base = SafeName(s.name);
        // Names that folders or files of the program itself use; a module must not be placed on
        // top of them.
        static const QStringList reserved = {QStringLiteral("commentaries"), QStringLiteral("dictionaries"),
                                             QStringLiteral("strongs"),      QStringLiteral("tsk"),
                                             QStringLiteral("templates"),    QStringLiteral("help"),
                                             QStringLiteral("users"),        QStringLiteral("sounds")};
        // Commentaries and dictionaries have folders of their own, so a commentary and a Bible may
        // share a name. The prefix keeps their names apart in the set of taken ones.
        const QString area = s.kind == Kind::Commentary   ? QStringLiteral("c:")
                             : s.kind == Kind::Dictionary ? QStringLiteral("d:")
                                                          : QString();
        // Tries the abbreviation first and then a suffix. A module "Help" with the abbreviation
        // "HLP" becomes "hlp"; without an abbreviation it becomes "help_sword".
        if ((reserved.contains(base) || taken.contains(area + base)) && !s.abbreviation.isEmpty())
            base = SafeName(s.abbreviation);
        if (reserved.contains(base) || taken.contains(area + base))
            base += QStringLiteral("_sword");
        // A target ending in "/" is a folder, and one ending in ".*" stands for a pair of files
        // with the same base name. Import, ImportDictionary and PlacedAsBefore cut off that last
        // character or add to it, so they depend on this form.
        switch (s.kind) {
            case Kind::Bible: s.target = base + QLatin1Char('/'); break;
            case Kind::Commentary: s.target = QStringLiteral("Commentaries/") + base + QLatin1Char('/'); break;
            case Kind::Dictionary: s.target = QStringLiteral("Dictionaries/") + base + QStringLiteral(".*"); break;
            case Kind::HebrewLexicon: s.target = QStringLiteral("Strongs/hebrew.*"); break;
            case Kind::GreekLexicon: s.target = QStringLiteral("Strongs/greek.*"); break;
            case Kind::Unsupported: break;
        }
        if (s.kind != Kind::Unsupported)
            taken.insert(area + base);
        d->modules << s;
    }
}

Importer::~Importer() = default;

const QList<SourceModule>& Importer::Modules() const
{
    return d->modules;
}

// Finds modules by name or abbreviation without regard to case and returns them in the order asked
// for, a module named twice just once. The first match in the module list wins. Names without a
// match are appended to unknown, which is not cleared first and may be null.
QList<SourceModule> Importer::Select(const QStringList& names, QStringList* unknown) const
{
    QList<SourceModule> out;
    for (const QString& n : names) {
        bool found = false;
        for (const SourceModule& s : d->modules)
            if (s.name.compare(n, Qt::CaseInsensitive) == 0 ||
                (!s.abbreviation.isEmpty() && s.abbreviation.compare(n, Qt::CaseInsensitive) == 0)) {
                bool dup = false;
                for (const SourceModule& o : out)
                    dup = dup || o.name == s.name;
                if (!dup)
                    out << s;
                found = true;
                break;
            }
        if (!found && unknown)
            *unknown << n;
    }
    return out;
}

// Returns a copy of the module with the target its earlier import used, so that a repeated import
// lands on the same files even if the names are now handed out differently. Lexicons have fixed
// targets and unsupported modules have none, so these come back unchanged, as does a module the
// tree has no matching files for.
SourceModule Importer::PlacedAsBefore(const SourceModule& module, const OutputTree& tree) const
{
    SourceModule placed = module;
    if (module.kind != Kind::Bible && module.kind != Kind::Commentary && module.kind != Kind::Dictionary)
        return placed;
    for (const QString& file : tree.FilesOf(module.name)) {
        if (module.kind == Kind::Dictionary) {
            if (file.endsWith(QLatin1String(".idx"), Qt::CaseInsensitive) &&
                file.startsWith(QLatin1String("Dictionaries/"), Qt::CaseInsensitive)) {
                // Cutting three letters keeps the dot: "Dictionaries/nave.idx" becomes
                // "Dictionaries/nave.*", the form the constructor uses.
                placed.target = file.chopped(3) + QLatin1Char('*');
                return placed;
            }
            continue;
        }
        const QStringList parts = file.split(QLatin1Char('/'));
        const bool commentary = module.kind == Kind::Commentary;
        // The depth tells the two kinds apart: "kjv/setup.ini" has two parts and
        // "Commentaries/mhc/setup.ini" three. What remains without the file name is the target
        // folder.
        if (parts.size() != (commentary ? 3 : 2))
            continue;
        if (commentary && parts[0].compare(QLatin1String("Commentaries"), Qt::CaseInsensitive) != 0)
            continue;
        if (parts.last().compare(QLatin1String("setup.ini"), Qt::CaseInsensitive) != 0)
            continue;
        placed.target = file.chopped(parts.last().size());
        return placed;
    }
    return placed;
}

// Replaces both lists. They are read while a module is converted, so call this before Import;
// modules already imported are not touched.
void Importer::SetStrongsOverride(const QStringList& keep, const QStringList& drop)
{
    d->strongsKeep = keep;
    d->strongsDrop = drop;
}

// Failures are reported in the result's summary, with ok left unset. The driver note is put first
// whether or not the import worked, as it may help to explain a failure.
ImportResult Importer::Import(const SourceModule& src, OutputTree& tree, const ProgressFn& progress)
{
    ImportResult r;
    if (src.kind == Kind::Unsupported) {
        r.summary = src.why;
        return r;
    }
    // a module of the same name that no import made stays as it is
    const QString first = src.kind == Kind::Bible || src.kind == Kind::Commentary
                              ? src.target + QStringLiteral("setup.ini")
                              : src.target.chopped(1) + QStringLiteral("idx");
    if (tree.IsForeign(first)) {
        r.summary =
            QStringLiteral(
                "%1 holds a module that was not imported by lumenvera-import; it is left as it is "
                "(move it away to import this module)")
                .arg(tree.Resolve(src.kind == Kind::Bible || src.kind == Kind::Commentary ? src.target : first));
        return r;
    }
    sword::SWModule* m = d->Open(src.name);
    if (!m) {
        r.summary = QStringLiteral("the SWORD library cannot open it");
        return r;
    }
    if (src.kind == Kind::Bible || src.kind == Kind::Commentary)
        r = d->ImportVerseModule(src, m, tree, progress);
    else
        r = d->ImportDictionary(src, m, tree, progress);
    if (!src.driverNote.isEmpty())
        r.notes.prepend(src.driverNote);
    return r;
}

// Walks the module verse by verse in its own versification, collects the books and references in
// memory, and writes nothing until everything is converted. An early return therefore leaves an
// existing import as it was.
ImportResult Importer::Impl::ImportVerseModule(const SourceModule& src, sword::SWModule* m, OutputTree& tree,
                                               const ProgressFn& progress)
{
    ImportResult r;
    const bool commentary = src.kind == Kind::Commentary;
    // Without a declared source type the markup is guessed anew for each entry, from that entry's
    // text.
    const bool guess = Conf(m, "SourceType").isEmpty();
    const Markup declared = MarkupForSourceType(Conf(m, "SourceType"));
    const bool strongs = !commentary && HasStrongs(m);
    QString v11n = Conf(m, "Versification");
    if (v11n.isEmpty())
        v11n = QStringLiteral("KJV");
    auto* vmgr = sword::VersificationMgr::getSystemVersificationMgr();
    const auto* sys = vmgr->getVersificationSystem(v11n.toUtf8().constData());
    const auto* kjv = vmgr->getVersificationSystem("KJV");
    const int otBooks = sys->getBMAX()[0];

    // Links a book's place in the module's versification, needed for reading, with its number
    // among the 66, needed for writing. The two can differ, because a versification may order its
    // books differently or hold more of them.
    struct Item {
        int index;  // in the versification
        int book;   // 1..66
    };
    QList<Item> items;
    int total = 0;
    QStringList leftOut;
    for (int i = 0; i < sys->getBookCount(); ++i) {
        const auto* b = sys->getBook(i);
        const int n = BookByOsis(QString::fromUtf8(b->getOSISName()));
        if (n == 0) {
            leftOut << QString::fromUtf8(b->getOSISName());
            continue;
        }
        items << Item{i, n};
        for (int c = 1; c <= b->getChapterMax(); ++c)
            total += b->getVerseMax(c);
    }
    // Books are written in the order of the 66. The index in each item still leads back to the
    // right place in the versification.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.book < b.book; });

    // Verses that share one entry are still read one by one; the commentary branch below does its
    // own joining.
    m->setSkipConsecutiveLinks(false);
    // This is the module's own key, not a copy: moving it moves the module, and getRawEntry then
    // reads at the new position.
    auto* key = dynamic_cast<sword::VerseKey*>(m->getKey());
    if (!key) {
        r.summary = QStringLiteral("its key is not a verse key");
        return r;
    }
    // With normalizing off, SWORD leaves the positions set below as they are and does not shift
    // them to a neighbouring verse. Introductions are switched on just around the reads that need
    // verse 0.
    key->setIntros(false);
    key->setAutoNormalize(false);

    QList<Book> books;
    QMap<Passage, QList<Passage>> refs;
    int done = 0, verses = 0, emptyVerses = 0, entries = 0;
    QString previousRaw;
    QStringList openRuns;  // runs of words of Christ that go on into the next verse
    bool redLetters = false;
    for (const Item& it : items) {
        const auto* b = sys->getBook(it.index);
        // The same book in the English numbering, found by its OSIS name. It stays null if there
        // is none, and the trimming of surplus verses and chapters is then skipped.
        const sword::VersificationMgr::Book* kb = nullptr;
        for (int k = 0; k < kjv->getBookCount() && !kb; ++k)
            if (QByteArray(kjv->getBook(k)->getOSISName()) == QByteArray(b->getOSISName()))
                kb = kjv->getBook(k);
        Book book;
        book.book = it.book;
        // SWORD's key wants the testament and the book's number within it, counted from 1. With 39
        // Old Testament books, index 38 is testament 1, book 39, and index 39 is testament 2, book
        // 1.
        const int testament = it.index < otBooks ? 1 : 2;
        const int bookInTestament = it.index < otBooks ? it.index + 1 : it.index - otBooks + 1;
        // a reference a comment gives as text is a link where SWORD's parser places it
        auto linkTo = [&](const QString& text) {
            // Reads the key when it is called, not when it is made, so the text is understood from
            // the entry being converted. An empty result means that the text is no reference that
            // can be placed.
            const QList<Passage> ps = ParseTextRefs({text}, key);
            return ps.isEmpty() ? QString() : PassageLinkTarget(ps.first());
        };
        for (int c = 1; c <= b->getChapterMax(); ++c) {
            QList<Entry> chapter;
            // a commentary's introductions to the book and to the chapter go before the
            // chapter's first comment
            QString intro;
            if (commentary) {
                key->setIntros(true);
                // Chapter 0 is the introduction to the book and is read along with chapter 1
                // alone. Chapter 1 thus gets both introductions, in that order, and later chapters
                // just their own.
                for (int ic : {0, c}) {
                    if (ic == 0 && c != 1)
                        continue;
                    key->setTestament(testament);
                    key->setBook(bookInTestament);
                    key->setChapter(ic);
                    key->setVerse(0);
                    const QString raw = Text(m, m->getRawEntry());
                    if (raw.trimmed().isEmpty())
                        continue;
                    Converted conv = ConvertComment(raw, guess ? GuessMarkup(raw) : declared);
                    conv.html = LinkTextReferences(conv.html, linkTo);
                    if (!conv.html.isEmpty())
                        intro += (intro.isEmpty() ? QString() : QStringLiteral("<br/>")) + conv.html;
                    QList<Passage> found;
                    for (const QString& o : conv.osisRefs)
                        found << ParseOsisRef(o);
                    found << ParseTextRefs(conv.textRefs, key);
                    // An introduction has no verse of its own, so its references are filed under
                    // verse 1, where its text goes too.
                    if (!found.isEmpty())
                        refs[Passage{it.book, c, 1, 0}] << found;
                }
                key->setIntros(false);
            }
            // a heading that stands before verse 1 (a psalm's "ALEPH", "BOOK 1") goes
            // before the text of verse 1
            QString heading;
            if (!commentary) {
                key->setIntros(true);
                key->setTestament(testament);
                key->setBook(bookInTestament);
                key->setChapter(c);
                key->setVerse(0);
                const QString raw = Text(m, m->getRawEntry());
                // Must be switched off again before the verse loop, which works with introductions
                // off.
                key->setIntros(false);
                if (!raw.trimmed().isEmpty()) {
                    // Shares openRuns with the verses, so entries have to be converted in reading
                    // order for a run to be carried on correctly.
                    const Converted conv = ConvertVerse(raw, guess ? GuessMarkup(raw) : declared, strongs, &openRuns);
                    heading = conv.html;
                    redLetters = redLetters || conv.redLetters;
                    if (!heading.isEmpty() && !heading.endsWith(QLatin1String("<br/>")))
                        heading += QStringLiteral("<br/>");
                }
            }
            for (int v = 1; v <= b->getVerseMax(c); ++v) {
                // Set from the largest unit to the smallest: in SWORD, setting a testament, book
                // or chapter puts the smaller parts back to their start.
                key->setTestament(testament);
                key->setBook(bookInTestament);
                key->setChapter(c);
                key->setVerse(v);
                const char* rawBytes = m->getRawEntry();
                const QString raw = Text(m, rawBytes);
                const Markup markup = guess ? GuessMarkup(raw) : declared;
                const Passage at{it.book, c, v, 0};
                QList<Passage> found;
                if (commentary) {
                    // a comment on several verses stands at each of them; it is written once,
                    // at its first verse
                    if (!raw.trimmed().isEmpty() && raw != previousRaw) {
                        Converted conv = ConvertComment(raw, markup);
                        conv.html = LinkTextReferences(conv.html, linkTo);
                        if (!conv.html.isEmpty()) {
                            chapter << Entry{v, conv.html};
                            ++entries;
                        }
                        for (const QString& o : conv.osisRefs)
                            found << ParseOsisRef(o);
                        found << ParseTextRefs(conv.textRefs, key);
                    }
                    // Remembered for empty entries too, so the same words after a gap count as a
                    // new comment. A comment linked to verses 3 to 5 is written at 3, and 4 and 5
                    // are skipped because their raw text is the same.
                    previousRaw = raw;
                } else {
                    const Converted conv = ConvertVerse(raw, markup, strongs, &openRuns);
                    redLetters = redLetters || conv.redLetters;
                    QString html = conv.html;
                    if (v == 1 && !heading.isEmpty())
                        html = html.isEmpty() ? heading : heading + QLatin1Char(' ') + html;
                    // Unlike a commentary, a Bible gets an entry for every verse, even an empty
                    // one.
                    chapter << Entry{v, html};
                    // Goes by the verse's own text, so a verse 1 that has nothing but a heading
                    // before it is counted as empty.
                    if (conv.html.isEmpty())
                        ++emptyVerses;
                    for (const QString& o : conv.osisRefs)
                        found << ParseOsisRef(o);
                    found << ParseTextRefs(conv.textRefs, key);
                }
                // References of a commentary are filed under the last comment written in the
                // chapter. If the comment at verse 7 converts to no text but holds references, and
                // the last one written stands at verse 5, they go to verse 5; with none written
                // yet they stay at 7.
                if (!found.isEmpty())
                    refs[commentary && !chapter.isEmpty() ? Passage{it.book, c, chapter.last().verse, 0} : at] << found;
                if (progress && (++done % 500 == 0))
                    progress(done, total);
            }
            // Works from the end and stops at the first verse with text or at the English count,
            // so empty verses within the English numbering remain as empty entries.
            if (!commentary && kb && c <= kb->getChapterMax()) {
                // verses that this numbering has beyond the common English one and that
                // are empty in the text (3 John 1:15) are left out
                while (chapter.size() > kb->getVerseMax(c) && chapter.last().html.isEmpty()) {
                    chapter.removeLast();
                    --emptyVerses;
                }
            }
            // The introduction is joined to the comment on verse 1, or becomes an entry for verse
            // 1 placed in front. It adds one to the number of comments either way.
            if (!intro.isEmpty()) {
                if (!chapter.isEmpty() && chapter.first().verse == 1)
                    chapter.first().html = intro + QStringLiteral("<br/>") + chapter.first().html;
                else
                    chapter.prepend(Entry{1, intro});
                ++entries;
            }
            // An empty chapter of a commentary still gets one empty entry, so no chapter of the
            // book is without a line.
            if (commentary && chapter.isEmpty())
                chapter << Entry{1, QString()};
            verses += chapter.size();
            // Added even if nothing was found, because a chapter is known by its place in the list
            // alone: chapter c is at c - 1.
            book.chapters << chapter;
        }
        if (!commentary && kb) {
            // chapters beyond the English numbering that hold nothing
            while (book.chapters.size() > kb->getChapterMax()) {
                bool empty = true;
                for (const Entry& e : book.chapters.last())
                    empty = empty && e.html.isEmpty();
                if (!empty)
                    break;
                verses -= book.chapters.last().size();
                book.chapters.removeLast();
            }
        }
        books << book;
    }
    if (progress)
        progress(total, total);
    if (books.isEmpty()) {
        r.summary = QStringLiteral("it holds none of the 66 books");
        return r;
    }
    // a module whose data files are missing or empty reads as nothing but empty entries
    if ((commentary && entries == 0) || (!commentary && verses == emptyVerses)) {
        r.summary = QStringLiteral("it holds no text (its data files in %1 are missing or empty)").arg(DataDir(m));
        return r;
    }

    ModuleInfo info;
    info.name = src.description.isEmpty() ? src.name : src.description;
    if (strongs && !info.name.contains(QLatin1String("Strong"), Qt::CaseInsensitive))
        info.name += QStringLiteral(" with Strong's Numbers");
    if (!leftOut.isEmpty()) {
        // the books outside the 66-book canon are not in this module: its name must not promise them
        static const QRegularExpression extra(
            QStringLiteral("\\s*(with|and|\\+)\\s+(the\\s+)?(Deuterocanon|Apocrypha)\\w*\\s*$"),
            QRegularExpression::CaseInsensitiveOption);
        info.name.remove(extra);
    }
    info.shortName = src.abbreviation.isEmpty() ? src.name : src.abbreviation;
    // a public-domain module names no copyright: the page then says so in the
    // interface language; the module's own words on it go into copyright.htm
    const QString licence = Conf(m, "DistributionLicense");
    const QString shortCopyright = Conf(m, "ShortCopyright");
    const QString holder = Conf(m, "CopyrightHolder");
    const bool publicDomain = licence.contains(QLatin1String("public domain"), Qt::CaseInsensitive) ||
                              shortCopyright.contains(QLatin1String("public domain"), Qt::CaseInsensitive) ||
                              Conf(m, "Copyright").contains(QLatin1String("public domain"), Qt::CaseInsensitive);
    if (!publicDomain)
        info.copyright = !shortCopyright.isEmpty() ? shortCopyright : !holder.isEmpty() ? holder : licence;
    info.strongs = strongs;
    // Has to come before the alphabet is made, which depends on the code page chosen here.
    CodePageForLanguage(Conf(m, "Lang"), &info.codePage, &info.charset);
    info.rightToLeft = Conf(m, "Direction").compare(QLatin1String("RtoL"), Qt::CaseInsensitive) == 0;
    // A commentary's text may contain links made from its references, so its filter needs the link
    // tag. A Bible needs an addition only if some verse or heading had words in red.
    if (commentary)
        info.htmlFilter = QStringLiteral("<a></a>");
    else if (redLetters)
        info.htmlFilter = QLatin1String(kRedLetterFilter);
    if (!commentary)
        info.alphabet = AlphabetForLanguage(Conf(m, "Lang"), info.codePage);
    const LocalBookNames local = ReadLocaleBookNames(localeFolder, Conf(m, "Lang"));
    info.bookNames = local.fullNames;
    info.bookShortNames = local.shortNames;
    if (!local.IsEmpty())
        r.notes << QStringLiteral("book names in the module's language (%1)").arg(Conf(m, "Lang"));

    // All files of the module go into one unit under its SWORD name. PlacedAsBefore later asks the
    // tree for the files by that name.
    UnitFiles files;
    files.unit = src.name;
    files.files.insert(src.target + QStringLiteral("setup.ini"), DescriptorFile(info, books));
    files.files.insert(
        src.target + QStringLiteral("copyright.htm"),
        CopyrightPage(info.name, Conf(m, "About"),
                      {{QStringLiteral("Copyright"), Conf(m, "Copyright")},
                       {QStringLiteral("Copyright holder"), holder},
                       {QStringLiteral("Copyright notes"), Conf(m, "CopyrightNotes")},
                       {QStringLiteral("Distribution licence"), licence},
                       {QStringLiteral("Source"), Conf(m, "TextSource")},
                       {QStringLiteral("SWORD module"), src.name + QStringLiteral(" ") + Conf(m, "Version")}}));
    // value() gives an empty string when there are no names in the module's language, and BookFile
    // takes that as the English name.
    for (const Book& b : books)
        files.files.insert(src.target + BookFileName(b.book, QStringLiteral("htm")),
                           BookFile(b, info.bookNames.value(b.book - 1)));
    QString error;
    if (!tree.Commit(files, &error)) {
        r.summary = error;
        return r;
    }
    // Saved after the commit has succeeded, so that the references on disk do not run ahead of the
    // module's files.
    SaveRefs(src.name, refs, tree);
    r.ok = true;
    int refCount = 0;
    for (const auto& l : refs)
        refCount += l.size();
    r.summary = commentary ? QStringLiteral("%1 books, %2 comments").arg(books.size()).arg(entries)
                           : QStringLiteral("%1 books, %2 verses%3")
                                 .arg(books.size())
                                 .arg(verses)
                                 .arg(strongs ? QStringLiteral(", Strong's numbers") : QString());
    if (refCount)
        r.notes << QStringLiteral("%1 cross-references").arg(refCount);
    if (!leftOut.isEmpty())
        r.notes << QStringLiteral("left out %1 books outside the 66-book canon (%2)")
                       .arg(leftOut.size())
                       .arg(leftOut.join(QLatin1Char(' ')));
    if (!commentary && emptyVerses > 0)
        r.notes << QStringLiteral("%1 verses are empty in the source").arg(emptyVerses);
    return r;
}

// Reads the entries from first to last and writes an index file and an article file. Ordinary
// dictionaries keep the module's order and its repeated headwords, while lexicons are keyed and
// sorted by number.
ImportResult Importer::Impl::ImportDictionary(const SourceModule& src, sword::SWModule* m, OutputTree& tree,
                                              const ProgressFn& progress)
{
    ImportResult r;
    const bool guess = Conf(m, "SourceType").isEmpty();
    const Markup declared = MarkupForSourceType(Conf(m, "SourceType"));
    const bool lexicon = src.kind == Kind::HebrewLexicon || src.kind == Kind::GreekLexicon;
    // the number of entries from the size of the index (reading them all twice costs
    // as much as the conversion)
    const QString drv = Conf(m, "ModDrv").toLower();
    // Bytes per index record: the rawld driver uses 6, the others are taken to use 8. An index of
    // 60000 bytes means 10000 entries for rawld and 7500 otherwise. The result serves the progress
    // display alone, so an inexact one does no harm to the articles.
    const int record = drv == QLatin1String("rawld") ? 6 : 8;
    long total = long(QFileInfo(DataDir(m) + QStringLiteral(".idx")).size() / record);
    QList<Article> articles;
    QMap<int, Article> numbered;
    int skipped = 0;
    long done = 0;
    // Moving past the last entry sets the module's error state, which ends the loop; popError also
    // clears it.
    for (m->setPosition(sword::TOP); !m->popError(); m->increment()) {
        const QString key = Text(m, m->getKeyText()).trimmed();
        const QString raw = Text(m, m->getRawEntry());
        const QString html = ConvertArticle(raw, guess ? GuessMarkup(raw) : declared);
        // The total is an estimate, so the count is held down to it and the display cannot run
        // past its end.
        if (progress && (++done % 200 == 0))
            progress(int(qMin(done, total)), int(total));
        if (lexicon) {
            // headwords are the numbers, five digits at least
            QString digits;
            // Letters and signs around the number are ignored: "G25" and "00025" both give 25 and
            // the headword "00025". A key without digits, or with too many for an int, gives 0 and
            // is skipped.
            for (QChar c : key)
                if (c.isDigit())
                    digits += c;
            const int n = digits.toInt();
            if (n <= 0 || html.isEmpty()) {
                ++skipped;
                continue;
            }
            // If two keys reduce to the same number, the later article replaces the earlier one.
            numbered.insert(n, Article{QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')), html});
        } else {
            if (key.isEmpty() || html.isEmpty()) {
                ++skipped;
                continue;
            }
            articles << Article{key, html};
        }
    }
    if (progress)
        progress(int(total), int(total));
    // The map returns its values by ascending number, whatever order the module had.
    if (lexicon)
        articles = numbered.values();
    if (articles.isEmpty()) {
        r.summary = QStringLiteral("no articles");
        return r;
    }
    const QString name = src.description.isEmpty() ? src.name : src.description;
    const DictionaryFiles dict = MakeDictionary(name, articles);
    const QString base = src.target.left(src.target.size() - 1);  // "Dictionaries/nave."
    UnitFiles files;
    files.unit = src.name;
    files.files.insert(base + QStringLiteral("idx"), dict.index);
    files.files.insert(base + QStringLiteral("htm"), dict.articles);
    QString error;
    if (!tree.Commit(files, &error)) {
        r.summary = error;
        return r;
    }
    r.ok = true;
    r.summary = QStringLiteral("%1 articles").arg(articles.size());
    if (dict.cut)
        r.notes << QStringLiteral("%1 articles shortened to the 64 KB limit").arg(dict.cut);
    if (skipped)
        r.notes << QStringLiteral("%1 entries without a usable headword or text left out").arg(skipped);
    return r;
}

// Merges the reference files of all units in the tree, so modules imported in earlier runs count
// as well. The result is committed as a unit of its own.
ImportResult Importer::WriteCrossReferences(OutputTree& tree)
{
    ImportResult r;
    QMap<Passage, QList<Passage>> all;
    const QStringList units = tree.Units();
    int sources = 0;
    for (const QString& unit : units) {
        QFile f(d->RefsFile(unit, tree));
        // Units without references have no such file, which is not an error.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        ++sources;
        const QList<QByteArray> lines = f.readAll().split('\n');
        for (const QByteArray& line : lines) {
            // simplified() turns the tab into a space, so a line splits into seven numbers. The
            // empty piece after the last line break gives one part and is skipped.
            const QList<QByteArray> parts = line.simplified().split(' ');
            if (parts.size() != 7)
                continue;
            const Passage at{parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), 0};
            const Passage to{parts[3].toInt(), parts[4].toInt(), parts[5].toInt(), parts[6].toInt()};
            // Text that is no number reads as 0, so a line with an unreadable book is dropped.
            // References from several modules to the same target are all added; they are not
            // compared here.
            if (at.book > 0 && to.book > 0)
                all[at] << to;
        }
    }
    UnitFiles files;
    files.unit = QStringLiteral("TSK");
    const QMap<QString, QByteArray> made = CrossReferenceFiles(all);
    for (auto it = made.constBegin(); it != made.constEnd(); ++it)
        files.files.insert(QStringLiteral("TSK/") + it.key(), it.value());
    QString error;
    if (!tree.Commit(files, &error)) {
        r.summary = error;
        return r;
    }
    r.ok = true;
    r.summary = QStringLiteral("%1 verses with references, %2 books, from %3 modules")
                    .arg(all.size())
                    .arg(made.size())
                    .arg(sources);
    return r;
}

namespace {

// Hex text of a SHA-1 sum, used to notice that hotlist.txt has changed since it was written.
QByteArray Checksum(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

}  // namespace

// Writes the list of favourite modules from the Bibles in the tree, unless the present file is the
// user's own. In that case it reports success and leaves the file alone.
ImportResult Importer::WriteHotlist(OutputTree& tree)
{
    ImportResult r;
    // what the import wrote last; a file that differs from it was changed by the user
    const QString written = tree.StatePath() + QStringLiteral("hotlist.sha1");
    const QString current = tree.ProgramPath() + tree.Resolve(QStringLiteral("hotlist.txt"));
    bool theirs = tree.IsForeign(QStringLiteral("hotlist.txt"));
    if (!theirs && QFileInfo::exists(current)) {
        QFile sum(written), file(current);
        // Compared just when both files can be read. Without a stored sum a file made by an import
        // counts as unchanged and is replaced, which is why a failure to store the sum is reported
        // further down.
        if (sum.open(QIODevice::ReadOnly) && file.open(QIODevice::ReadOnly))
            theirs = sum.readAll().trimmed() != Checksum(file.readAll());
    }
    if (theirs) {
        r.ok = true;
        r.summary =
            QStringLiteral("kept the existing hotlist.txt (changed since it was imported or not made by an import)");
        return r;
    }
    QStringList withStrongs, others;
    for (const QString& unit : tree.Units())
        for (const QString& file : tree.FilesOf(unit)) {
            // Two parts mean a Bible's descriptor, such as "kjv/setup.ini". Descriptors of
            // commentaries have three parts and are passed over.
            const QStringList parts = file.split(QLatin1Char('/'));
            if (parts.size() != 2 || parts[1].compare(QLatin1String("setup.ini"), Qt::CaseInsensitive) != 0)
                continue;
            QFile f(tree.ProgramPath() + file);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            QString name;
            bool strongs = false;
            for (QString line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
                // The byte-order mark would otherwise stick to the first line's key. The CR at the
                // line end goes with trimmed().
                line.remove(QChar(0xFEFF));
                const QString key = line.section(QLatin1Char('='), 0, 0).trimmed();
                // Takes everything after the first "=", so a name that contains one is kept whole.
                const QString value = line.section(QLatin1Char('='), 1).trimmed();
                if (key == QLatin1String("BibleName"))
                    name = value;
                if (key == QLatin1String("StrongNumbers"))
                    strongs = value.toLower() == QLatin1String("y");
            }
            if (!name.isEmpty())
                (strongs ? withStrongs : others) << name;
        }
    withStrongs.sort(Qt::CaseInsensitive);
    others.sort(Qt::CaseInsensitive);
    // Bibles with Strong's numbers come first, each group in alphabetical order. As the list is
    // cut to ten names, twelve of them would leave no room for the others.
    const QStringList names = withStrongs + others;
    UnitFiles files;
    files.unit = QStringLiteral("hotlist");
    const QByteArray hotlist = HotlistFile(names.mid(0, 10));
    // Without a Bible the unit is committed with no files, and the stored checksum is removed
    // below, as it would describe a list that was not written.
    if (!names.isEmpty())
        files.files.insert(QStringLiteral("hotlist.txt"), hotlist);
    QString error;
    if (!tree.Commit(files, &error)) {
        r.summary = error;
        return r;
    }
    if (names.isEmpty()) {
        QFile::remove(written);
    } else {
        QFile sum(written);
        // Made from the same bytes that were committed, and after the commit, so the next run
        // finds the sums equal unless the file was edited. The line break is removed by trimmed()
        // when the sum is read.
        if (!sum.open(QIODevice::WriteOnly) || sum.write(Checksum(hotlist) + '\n') <= 0)
            r.notes
                << QStringLiteral("cannot write %1: later imports may replace a hotlist.txt you change").arg(written);
    }
    r.ok = true;
    r.summary = names.isEmpty() ? QStringLiteral("no Bibles") : names.mid(0, 10).join(QStringLiteral(", "));
    return r;
}

}  // namespace lvimport
