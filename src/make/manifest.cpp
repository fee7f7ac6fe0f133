#include "make/manifest.h"

#include <QStringList>

#include <sstream>
#include <string>
#include <string_view>

#include <toml++/toml.h>

namespace Manifest {

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::string utf8(const QString& text)
{
    return text.toStdString();
}

// Reads one manifest, collecting its problems; every problem names the manifest's line and
// column of the node it is about.
class Reader {
public:
    Reader(const QString& name, Problems& problems) : name_(name), problems_(problems) {}

    void add(const toml::source_region& where, const QString& message)
    {
        problems_.push_back({name_, int(where.begin.line), int(where.begin.column), message});
    }

    // The keys of table that are none of known: likely a misspelt one, which would be left out.
    void onlyKeys(const toml::table& table, std::initializer_list<std::string_view> known,
                  const QString& what)
    {
        for (const auto& [key, node] : table) {
            bool found = false;
            for (const std::string_view k : known)
                found = found || key.str() == k;
            if (!found)
                add(key.source(), QStringLiteral("%1 has no key \"%2\"; it takes %3")
                                      .arg(what, fromUtf8(key.str()), list(known)));
        }
    }

    static QString list(std::initializer_list<std::string_view> keys)
    {
        QStringList names;
        for (const std::string_view k : keys)
            names << QLatin1Char('"') + fromUtf8(k) + QLatin1Char('"');
        return names.join(QStringLiteral(", "));
    }

    // A text value; when required and absent, a problem at the table's own place.
    std::optional<Value> text(const toml::table& table, std::string_view key, const QString& what,
                              bool required = true)
    {
        const toml::node* node = table.get(key);
        if (!node) {
            if (required)
                add(table.source(), QStringLiteral("%1 has no \"%2\"").arg(what, fromUtf8(key)));
            return std::nullopt;
        }
        const auto* value = node->as_string();
        if (!value) {
            add(node->source(),
                QStringLiteral("\"%1\" of %2 must be a text in quotes").arg(fromUtf8(key), what));
            return std::nullopt;
        }
        return Value{fromUtf8(value->get()), int(node->source().begin.line),
                     int(node->source().begin.column)};
    }

    Value requiredText(const toml::table& table, std::string_view key, const QString& what)
    {
        return text(table, key, what).value_or(Value{});
    }

    // The tables of an array of tables ([[key]]); none when absent.
    std::vector<const toml::table*> tables(const toml::table& table, std::string_view key)
    {
        std::vector<const toml::table*> result;
        const toml::node* node = table.get(key);
        if (!node)
            return result;
        const toml::array* array = node->as_array();
        if (!array) {
            add(node->source(),
                QStringLiteral("\"%1\" must be a list of tables, each opened by [[%1]]")
                    .arg(fromUtf8(key)));
            return result;
        }
        for (const toml::node& element : *array) {
            if (const toml::table* t = element.as_table())
                result.push_back(t);
            else
                add(element.source(),
                    QStringLiteral("each entry of \"%1\" must be a table").arg(fromUtf8(key)));
        }
        return result;
    }

    Item item(const toml::table& table, const QString& what, std::string_view nameKey,
              std::string_view textKey)
    {
        Item item;
        item.name = requiredText(table, nameKey, what);
        if (!textKey.empty())
            item.text = requiredText(table, textKey, what);
        item.file = requiredText(table, "arquivo", what);
        return item;
    }

    Picture picture(const toml::table& table, const QString& what)
    {
        onlyKeys(table, {"legenda", "arquivo"}, what);
        return {requiredText(table, "legenda", what), requiredText(table, "arquivo", what)};
    }

private:
    QString name_;
    Problems& problems_;
};

} // namespace

Title read(const QByteArray& bytes, const QString& name, Problems& problems)
{
    Title title;
    toml::table root;
    try {
        root = toml::parse(std::string_view(bytes.constData(), size_t(bytes.size())), utf8(name));
    } catch (const toml::parse_error& error) {
        problems.push_back({name, int(error.source().begin.line), int(error.source().begin.column),
                            fromUtf8(error.description())});
        return title;
    }
    Reader reader(name, problems);
    reader.onlyKeys(root,
                    {"referencia", "silencio", "estado", "mapa", "bandeira", "som", "hino",
                     "imagem_historica", "trevasc"},
                    QStringLiteral("the manifest"));

    title.reference = reader.requiredText(root, "referencia", QStringLiteral("the manifest"));
    title.silence = reader.text(root, "silencio", QStringLiteral("the manifest"), false);

    int n = 0;
    for (const toml::table* table : reader.tables(root, "estado")) {
        const QString what = QStringLiteral("state %1").arg(++n);
        reader.onlyKeys(*table, {"codigo", "nome", "conectivo", "figura"}, what);
        State state;
        state.code = reader.requiredText(*table, "codigo", what);
        state.name = reader.requiredText(*table, "nome", what);
        state.connective = reader.text(*table, "conectivo", what, false);
        int p = 0;
        for (const toml::table* picture : reader.tables(*table, "figura"))
            state.pictures.push_back(
                reader.picture(*picture, QStringLiteral("picture %1 of %2").arg(++p).arg(what)));
        title.states.push_back(std::move(state));
    }

    struct List {
        std::string_view key;
        const char* what;
        std::string_view nameKey;
        std::string_view textKey;
        std::vector<Item>* items;
    };
    for (const List& list : {List{"mapa", "map", "nome", "", &title.maps},
                             List{"bandeira", "flag", "nome", "texto", &title.flags},
                             List{"som", "sound document", "titulo", "", &title.sounds},
                             List{"hino", "hymn", "nome", "", &title.hymns}}) {
        n = 0;
        for (const toml::table* table : reader.tables(root, list.key)) {
            const QString what = QStringLiteral("%1 %2").arg(QLatin1String(list.what)).arg(++n);
            if (list.textKey.empty())
                reader.onlyKeys(*table, {list.nameKey, "arquivo"}, what);
            else
                reader.onlyKeys(*table, {list.nameKey, list.textKey, "arquivo"}, what);
            list.items->push_back(reader.item(*table, what, list.nameKey, list.textKey));
        }
    }

    n = 0;
    for (const toml::table* table : reader.tables(root, "imagem_historica"))
        title.historicImages.push_back(
            reader.picture(*table, QStringLiteral("historic image %1").arg(++n)));

    if (const toml::node* node = root.get("trevasc")) {
        const toml::table* table = node->as_table();
        if (!table) {
            reader.add(node->source(), QStringLiteral("\"trevasc\" must be a table"));
        } else {
            const QString what = QStringLiteral("[trevasc]");
            reader.onlyKeys(*table, {"nota", "pranchas"}, what);
            title.authorNote = reader.text(*table, "nota", what, false);
            if (const toml::node* plates = table->get("pranchas")) {
                const toml::array* array = plates->as_array();
                if (!array)
                    reader.add(plates->source(),
                               QStringLiteral("\"pranchas\" must be a list of file names"));
                for (size_t i = 0; array && i < array->size(); ++i) {
                    const toml::node& element = *array->get(i);
                    if (const auto* file = element.as_string())
                        title.plates.push_back({fromUtf8(file->get()),
                                                int(element.source().begin.line),
                                                int(element.source().begin.column)});
                    else
                        reader.add(element.source(),
                                   QStringLiteral("each plate must be a file name in quotes"));
                }
            }
        }
    }
    return title;
}

namespace {

toml::table pictureTable(const Picture& picture)
{
    return toml::table{{"legenda", utf8(picture.caption.text)},
                       {"arquivo", utf8(picture.file.text)}};
}

} // namespace

QByteArray write(const Title& title)
{
    toml::table root;
    root.insert("referencia", utf8(title.reference.text));
    if (title.silence)
        root.insert("silencio", utf8(title.silence->text));

    toml::array states;
    for (const State& state : title.states) {
        toml::table table{{"codigo", utf8(state.code.text)}, {"nome", utf8(state.name.text)}};
        if (state.connective)
            table.insert("conectivo", utf8(state.connective->text));
        toml::array pictures;
        for (const Picture& picture : state.pictures)
            pictures.push_back(pictureTable(picture));
        if (!pictures.empty())
            table.insert("figura", std::move(pictures));
        states.push_back(std::move(table));
    }
    if (!states.empty())
        root.insert("estado", std::move(states));

    struct List {
        const char* key;
        const char* nameKey;
        const char* textKey;
        const std::vector<Item>* items;
    };
    for (const List& list : {List{"mapa", "nome", nullptr, &title.maps},
                             List{"bandeira", "nome", "texto", &title.flags},
                             List{"som", "titulo", nullptr, &title.sounds},
                             List{"hino", "nome", nullptr, &title.hymns}}) {
        toml::array items;
        for (const Item& item : *list.items) {
            toml::table table{{list.nameKey, utf8(item.name.text)},
                              {"arquivo", utf8(item.file.text)}};
            if (list.textKey)
                table.insert(list.textKey, utf8(item.text.text));
            items.push_back(std::move(table));
        }
        if (!items.empty())
            root.insert(list.key, std::move(items));
    }

    toml::array historic;
    for (const Picture& picture : title.historicImages)
        historic.push_back(pictureTable(picture));
    if (!historic.empty())
        root.insert("imagem_historica", std::move(historic));

    if (title.authorNote || !title.plates.empty()) {
        toml::table trevasc;
        if (title.authorNote)
            trevasc.insert("nota", utf8(title.authorNote->text));
        toml::array plates;
        for (const Value& plate : title.plates)
            plates.push_back(utf8(plate.text));
        trevasc.insert("pranchas", std::move(plates));
        root.insert("trevasc", std::move(trevasc));
    }

    // A table's keys come out in name order; each list goes out on its own, so that the manifest
    // reads in the order of the views.
    std::ostringstream out;
    out << "# The title's catalogue, in the order the views show it: quintaral-make reads it.\n\n";
    toml::table plain;
    for (const char* key : {"referencia", "silencio"})
        if (const toml::node* node = root.get(key))
            plain.insert(key, *node);
    out << toml::toml_formatter(plain) << "\n";
    for (const char* key :
         {"estado", "mapa", "bandeira", "som", "hino", "imagem_historica", "trevasc"})
        if (const toml::node* node = root.get(key))
            out << '\n' << toml::toml_formatter(toml::table{{key, *node}}) << '\n';
    return QByteArray::fromStdString(out.str());
}

} // namespace Manifest
