/*
 * Lets a user choose a document model by number, fills its parameters on screen, and previews or
 * prints the result as a built-in report or as an office file. Leaving the number field looks the
 * model up and builds one control per parameter from database rows; the output path then loads the
 * model, creates its queries, copies the control values into their binds, and either feeds a
 * report or merges rows into files. The controls in gbParametros are found again by object name,
 * so that name is the link between the parameter table, the SQL binds and the screen. consultas_
 * holds the queries of the current output only, and AntigoDocumento holds the number those queries
 * and controls were built for, so the lookup has to run before any output.
 */
#include "edoc/U_ImprimeDocumento.h"

#include "edoc/ArquivoZip.h"
#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_Preview.h"
#include "frame/U_ZELTA.h"
#include "platform/core/AtomicFile.h"
#include "platform/print/DataPipeline.h"
#include "platform/print/ReportTemplate.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>

namespace zelta {

namespace {

const QString kAviso = QStringLiteral(".:: Aviso ::.");
const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");
const QString crlf = QStringLiteral("\r\n");

void aviso(const QString& texto) { ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK); }

// Escaping runs before the line-break replacement; in the reverse order the inserted tags would be
// escaped too and show up as text. A newline closes the current w:t element, adds a break and
// opens a new one, so "a\nb" becomes two text pieces with a w:br between them.
QString escapaXml(const QString& texto) {
    QString s = texto.toHtmlEscaped();
    s.replace(u'\n', QStringLiteral("</w:t><w:br/><w:t>"));
    return s;
}

// Parameter texts as the models store dates and numbers.
QVariant valorTipado(const QString& texto, db::FieldType tipo) {
    // Empty text becomes a null value rather than an empty string or zero, and so does text that
    // fails to parse as the requested date or number.
    if (texto.isEmpty()) return QVariant();
    if (tipo == db::FieldType::DateTime) {
        const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
    }
    if (tipo == db::FieldType::Float) {
        QString t = texto.trimmed();
        // The thousands dots have to go before the comma turns into the decimal point, or both
        // would look alike: "1.234,56" becomes "1234,56" and then 1234.56. A dot is never read as
        // a decimal separator here, so "12.5" gives 125.
        t.remove(u'.');
        t.replace(u',', u'.');
        bool ok = false;
        const double v = t.toDouble(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    return texto;
}

// The comparison is exact, case and accent included. Any other type, such as a value list, yields
// Unknown, and valorTipado then passes the text through unchanged.
db::FieldType tipoBind(const QString& tipo) {
    if (tipo == u"Caracter") return db::FieldType::String;
    if (tipo == u"Numérico") return db::FieldType::Float;
    if (tipo == u"Data") return db::FieldType::DateTime;
    return db::FieldType::Unknown;
}

} // namespace

// Replaces each <<NAME>> marker with the value paired to that name. Names in valores must already
// be upper case, because only the marker side is converted here; if a name occurs twice in the
// list, the first pair wins.
QByteArray mesclaXml(const QByteArray& xml, const QList<QPair<QString, QString>>& valores, bool escapa) {
    // Inside XML the angle brackets are stored as entities, in plain text they are literal, so
    // both forms are accepted. The name must be one unbroken run of these characters, with
    // optional blanks around it: "<< nome >>" matches, while a name split by tags does not.
    static const QRegularExpression marca(QStringLiteral("(?:&lt;&lt;|<<)\\s*([A-Za-z0-9_$#]+)\\s*(?:&gt;&gt;|>>)"));
    const QString texto = QString::fromUtf8(xml);
    QString saida;
    qsizetype ultimo = 0;
    for (auto it = marca.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString nome = m.captured(1).toUpper();
        const auto valor = std::find_if(valores.begin(), valores.end(), [&](const auto& v) { return v.first == nome; });
        // An unknown marker is skipped without moving ultimo, so the next copy, or the final one
        // after the loop, carries it into the output exactly as written.
        if (valor == valores.end()) continue;
        saida += texto.mid(ultimo, m.capturedStart() - ultimo);
        saida += escapa ? escapaXml(valor->second) : valor->second;
        ultimo = m.capturedEnd();
    }
    saida += texto.mid(ultimo);
    return saida.toUtf8();
}

TF_ImprimeDocumento::TF_ImprimeDocumento(QWidget* owner) : TF_Print_Form5(owner) {
    setObjectName(QStringLiteral("F_ImprimeDocumento"));
    setCaption(QStringLiteral("Impressão de Documentos"));
    // The trailing slash matters, since MesclaDocumento builds its paths by plain concatenation.
    DiretorioTemp = QDir::tempPath() + u'/';

    auto* linha = new QHBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("Documento"), this);
    edtDocumento = new QLineEdit(this);
    edtDocumento->setObjectName(QStringLiteral("edtDocumento"));
    edtDocumento->setFixedWidth(80);
    lblDocumento = new QLabel(QStringLiteral("<Nenhum>"), this);
    lblDocumento->setObjectName(QStringLiteral("lblDocumento"));
    linha->addWidget(rotulo);
    linha->addWidget(edtDocumento);
    linha->addWidget(lblDocumento, 1);
    ClientLayout()->addLayout(linha);
    gbParametros = new QGroupBox(QStringLiteral("Parâmetros"), this);
    gbParametros->setObjectName(QStringLiteral("gbParametros"));
    gbParametros->setFixedHeight(25);
    ClientLayout()->addWidget(gbParametros);
    ClientLayout()->addStretch(1);
    resize(520, 145);

    connect(edtDocumento, &QLineEdit::textEdited, this, [this](const QString& t) { NovoDocumento = t; });
    // An exception must not escape from a slot into Qt's event loop, so lookup errors end here as
    // a translated message.
    connect(edtDocumento, &QLineEdit::editingFinished, this, [this] {
        try {
            edtDocumentoExit();
        } catch (const std::exception& e) {
            ui::Dialogs::messageDlg(TraduzMensagemErro(ui::exceptionMessage(e)), ui::mtError, ui::mbOK);
        }
    });

    // The search goes through a callable member instead of a direct call, so the click handlers
    // depend only on its arguments and on the returned value. The dialog is created on first use
    // and reused afterwards through the global pointer.
    abrePesquisa = [](const QString& sql, int resultado, int campo, int operador, const TBindsPesquisa& binds) {
        if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
        // The dialog's query keeps the values of parameters whose names stay.
        db::Query& q = F_PesquisaGlobal5->Query;
        q.close();
        // The text goes in before the values because the parameters are found by the names that
        // occur in this SQL. Names the statement does not use are skipped.
        q.sql().setText(sql);
        for (const auto& [nome, valor] : binds)
            if (db::Parameter* p = q.findParam(nome)) p->setValue(valor);
        return F_PesquisaGlobal5->Open(sql, resultado, campo, operador, pgWordSearch, QString());
    };

    executaOffice = &executaOfficePadrao;
}

// With aguardar false the result only says whether the program started; with it true the call
// blocks and the result says whether the program ended normally with exit code 0.
bool executaOfficePadrao(const QString& programa, const QStringList& argumentos, bool aguardar) {
    if (!aguardar) return QProcess::startDetached(programa, argumentos);
    // Printing waits for our own job only, and not forever.
    QProcess processo;
    processo.start(programa, argumentos);
    // The limit is 120000 ms, two minutes for each call. A program that cannot be started also
    // ends up in this branch, so the caller sees the same false for both cases.
    if (!processo.waitForFinished(120000)) {
        processo.kill();
        return false;
    }
    return processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0;
}

TF_ImprimeDocumento::~TF_ImprimeDocumento() { LiberaConsultas(); }

// The returned pointer still belongs to consultas_ and dies with the next LiberaConsultas, so it
// must not be kept across outputs. An unknown name gives nullptr.
db::Query* TF_ImprimeDocumento::consulta(const QString& nome) const {
    for (const Consulta& c : consultas_)
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0) return c.query.get();
    return nullptr;
}

void TF_ImprimeDocumento::LiberaConsultas() { consultas_.clear(); }

// Rebuilds the parameter panel for the typed number. It does nothing when the number is unchanged,
// because editingFinished can fire for Enter and again for loss of focus, and a rebuild would
// throw away what the user has already filled in.
void TF_ImprimeDocumento::edtDocumentoExit() {
    const QString numero = edtDocumento->text();
    if (numero == AntigoDocumento) return;
    LiberaConsultas();
    // The list is a copy of the child pointers, so deleting widgets does not disturb the loop.
    // Only direct children are taken, because anything nested goes with its parent and would
    // otherwise be deleted twice.
    for (QWidget* w : gbParametros->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete w;
    gbParametros->setFixedHeight(25);
    resize(width(), 145);
    // Recorded before the lookup, so a number that is not found is reported once and not searched
    // again until the text changes. SqlPesquisa, MontaParametros and CriaConsultas read the model
    // id from here.
    AntigoDocumento = numero;
    NovoDocumento = numero;
    lblDocumento->setText(QStringLiteral("<Nenhum>"));
    if (numero.trimmed().isEmpty()) return;
    bool ok = false;
    const double id = numero.trimmed().toDouble(&ok);
    // The joins limit the result to models whose folder belongs to a group of the connected
    // database user. A model outside those groups, one that does not exist and text that is not a
    // number all give an empty description and the same message.
    const QString descricao =
        ok ? db::Query::scalar(QStringLiteral("SELECT M.DESCRICAO"
                                              "  FROM ZELTA.MODELO_DOCUMENTO M, ZELTA.GRUPO_DOCUMENTO_PASTA P,"
                                              "       ZELTA.GRUPO_DOCUMENTO_USUARIO U"
                                              " WHERE M.ID_MODELO_DOCUMENTO = :ID"
                                              "   AND P.ID_GRUPO_DOCUMENTO_PASTA = M.ID_GRUPO_DOCUMENTO_PASTA"
                                              "   AND U.ID_GRUPO_DOCUMENTO = P.ID_GRUPO_DOCUMENTO"
                                              "   AND U.USUARIO LIKE TRIM(USER)"),
                               {{QStringLiteral("ID"), id}}, QVariant(), DataBaseName())
                 .toString()
           : QString();
    if (descricao.isEmpty()) {
        aviso(QStringLiteral("Atenção! Documento não localizado. Por favor verifique."));
        return;
    }
    lblDocumento->setText(descricao);
    MontaParametros();
}

// Creates a label and a control for each parameter that is not internal, in ORDEM order. It
// expects an empty panel at its starting height, which edtDocumentoExit prepares.
void TF_ImprimeDocumento::MontaParametros() {
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT NOME, LABEL, TIPO, VALOR_DEFAULT, NVL(TAMANHO, 100) TAMANHO, ORDEM,"
                          "       NVL(PESQUISA_DESCRICAO, 0) PESQUISA_DESCRICAO"
                          "  FROM ZELTA.MODELO_DOCUMENTO_PARAMETRO"
                          " WHERE ID_MODELO_DOCUMENTO = :ID AND NVL(PARAMETRO_INTERNO, 0) = 0"
                          " ORDER BY ORDEM"),
           {{QStringLiteral("ID"), AntigoDocumento.trimmed().toDouble()}});
    const QScreen* tela = screen();
    const int limite = (tela ? tela->availableGeometry().height() : 768) - 70;
    int y = 0;
    // The panel always grows, but the form stops once it would pass the screen height less 70
    // pixels. With two one-line parameters the panel goes from 25 to 75 and the form from 145 to
    // 195.
    auto cresce = [&](int pixels) {
        gbParametros->setFixedHeight(gbParametros->height() + pixels);
        if (height() + pixels <= limite) resize(width(), height() + pixels);
    };
    for (q.first(); !q.eof(); q.next()) {
        const QString nome = q.fieldByName("NOME").asString();
        const QString tipo = q.fieldByName("TIPO").asString().toUpper();
        const int largura = int(q.fieldByName("TAMANHO").asInteger());
        const int ordem = int(q.fieldByName("ORDEM").asInteger());
        cresce(25);
        auto* rotulo = new QLabel(q.fieldByName("LABEL").asString(), gbParametros);
        rotulo->setObjectName(QStringLiteral("lbl") + nome);
        rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rotulo->setGeometry(2, y + 28, 100, 17);
        rotulo->show();
        QWidget* controle = nullptr;
        // Distance to the next row. With y at 0 the first control sits at 25, and with y at 25 the
        // second sits at 50; labels are placed 3 pixels lower than their control.
        int passo = 25;
        // A type that matches none of these branches leaves a label without a control, and the row
        // still takes its space. VALOR_DEFAULT is shown only for text and number fields; a date
        // starts at today and a list starts empty.
        if (tipo == u"CARACTER" || tipo == u"NUMÉRICO") {
            auto* edit = new QLineEdit(q.fieldByName("VALOR_DEFAULT").asString(), gbParametros);
            controle = edit;
            controle->setGeometry(104, y + 25, largura, 21);
        } else if (tipo == u"DATA") {
            auto* data = new QDateEdit(QDate::currentDate(), gbParametros);
            data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
            controle = data;
            controle->setGeometry(104, y + 25, largura, 21);
        } else if (tipo == u"LISTA DE VALORES") {
            auto* lista = new QPlainTextEdit(gbParametros);
            lista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            lista->setToolTip(QStringLiteral("Pressione Ctrl+ENTER para adicionar itens"));
            controle = lista;
            controle->setGeometry(104, y + 25, largura, 50);
            // A list is 50 pixels tall, so the panel grows by 25 + 28 = 53 for it while the next
            // row starts 50 lower.
            cresce(28);
            passo = 50;
        }
        if (controle) {
            // The plain parameter name is what the bind lookup and preencheParametros search for;
            // the label, button and description of the same parameter carry a prefix so they are
            // not taken for the control.
            controle->setObjectName(nome);
            // For lists this number is the key under which the items are registered with
            // InsereClausulaIn, so it ties a list to its IN clause.
            controle->setProperty("tag", ordem);
            controle->show();
        }
        if (controle && q.fieldByName("PESQUISA_DESCRICAO").asInteger() == 1)
            montaPesquisa(controle, nome, largura, y, ordem);
        y += passo;
    }
}

// Adds the search button to a control and, for anything but a list, a label for the description of
// the chosen value. The button and label are placed to the right of the control, from its width:
// at largura 100 the button starts at 206 and the label at 231.
void TF_ImprimeDocumento::montaPesquisa(QWidget* controle, const QString& nome, int largura, int y, int ordem) {
    auto* botao = new QPushButton(QStringLiteral("..."), gbParametros);
    botao->setObjectName(QStringLiteral("psq") + nome);
    botao->setFlat(true);
    botao->setToolTip(QStringLiteral("Pesquisar (F3)"));
    botao->setGeometry(104 + largura + 2, y + 25, 22, 21);
    botao->setProperty("tag", ordem);
    botao->show();
    // Wraps a handler so that no exception leaves the slot. A cancelled search is swallowed
    // without a message, and other errors are shown translated.
    const auto protegido = [](auto acao) {
        return [acao] {
            try {
                acao();
            } catch (const Abort&) {
                // The clerk gave up the search.
            } catch (const std::exception& e) {
                ui::Dialogs::messageDlg(TraduzMensagemErro(ui::exceptionMessage(e)), ui::mtError, ui::mbOK);
            }
        };
    };
    // The widget scope makes F3 act only while this control has the focus, so several searchable
    // parameters can each have their own F3. The shortcut is a child of the control and is deleted
    // with it when the panel is rebuilt.
    auto* atalho = new QShortcut(QKeySequence(Qt::Key_F3), controle, nullptr, nullptr, Qt::WidgetShortcut);
    connect(atalho, &QShortcut::activated, botao, &QPushButton::click);
    if (qobject_cast<QPlainTextEdit*>(controle)) {
        connect(botao, &QPushButton::clicked, this, protegido([this, nome] { PesquisaListaParametroClick(nome); }));
        return;
    }
    connect(botao, &QPushButton::clicked, this, protegido([this, nome] { PesquisaParametroClick(nome); }));
    auto* descricao = new QLabel(gbParametros);
    descricao->setObjectName(QStringLiteral("lblPsq") + nome);
    descricao->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    descricao->setGeometry(104 + largura + 27, y + 28, 260, 17);
    descricao->show();
    if (auto* edit = qobject_cast<QLineEdit*>(controle))
        connect(edit, &QLineEdit::editingFinished, this, protegido([this, nome] { ParametroExit(nome); }));
}

// Reads the search statement linked to a parameter of the current model. It comes back empty when
// the parameter has no linked query, and callers take that as nothing to search. The database is
// asked on each call.
QString TF_ImprimeDocumento::SqlPesquisa(const QString& nome) const {
    return db::Query::scalar(QStringLiteral("SELECT Q.COMANDO_SQL"
                                            "  FROM ZELTA.MODELO_DOCUMENTO_PARAMETRO P, ZELTA.MODELO_DOCUMENTO_QUERY Q"
                                            " WHERE P.ID_MODELO_DOCUMENTO = :ID"
                                            "   AND UPPER(P.NOME) = UPPER(:NOME)"
                                            "   AND Q.ID_MODELO_DOCUMENTO_QUERY = P.ID_MODELO_DOCUMENTO_QUERY"),
                             {{QStringLiteral("ID"), AntigoDocumento.trimmed().toDouble()}, {QStringLiteral("NOME"), nome}},
                             QVariant(), DataBaseName())
        .toString();
}

namespace {

// The name comparison ignores case because a bind in the SQL may be written differently from NOME
// in the parameter table. Labels and buttons are passed over, so the result is an input control or
// nullptr.
QWidget* controleParametro(QGroupBox* grupo, const QString& nome) {
    for (QWidget* w : grupo->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->objectName().compare(nome, Qt::CaseInsensitive) == 0 && !qobject_cast<QLabel*>(w) &&
            !qobject_cast<QPushButton*>(w))
            return w;
    return nullptr;
}

} // namespace

void TF_ImprimeDocumento::PesquisaParametroClick(const QString& nome) {
    auto* edit = qobject_cast<QLineEdit*>(controleParametro(gbParametros, nome));
    const QString sql = SqlPesquisa(nome);
    if (!edit || sql.trimmed().isEmpty()) return;
    const QVariant escolhido = abrePesquisa(sql, 1, 1, 2, {});
    // A null or invalid result means nothing was chosen, and the field keeps its text.
    if (escolhido.isNull() || !escolhido.isValid()) return;
    edit->setText(escolhido.toString());
    // setText does not emit editingFinished, so the description has to be refreshed by hand here.
    ParametroExit(nome);
}

// Shows the description that belongs to the typed value. The search is opened once to learn its
// column names and then again as a subquery filtered on the first column; the second column
// supplies the text.
void TF_ImprimeDocumento::ParametroExit(const QString& nome) {
    auto* descricao = gbParametros->findChild<QLabel*>(QStringLiteral("lblPsq") + nome, Qt::FindDirectChildrenOnly);
    auto* edit = qobject_cast<QLineEdit*>(controleParametro(gbParametros, nome));
    if (!descricao || !edit) return;
    const QString valor = edit->text();
    const QString sql = SqlPesquisa(nome);
    // Without a value or a search there is nothing to describe, and clearing the label keeps the
    // description of an earlier value from staying beside the field.
    if (valor.trimmed().isEmpty() || sql.trimmed().isEmpty()) {
        descricao->clear();
        return;
    }
    db::Query q(DataBaseName());
    q.open(sql);
    // At least two columns are needed: the first is the key, the second the description.
    if (q.fields().size() < 2) {
        descricao->clear();
        return;
    }
    // The first column's name goes into the statement: quoted, so no name can change it.
    QString coluna = q.fields().first()->fieldName();
    coluna.replace(u'"', QStringLiteral("\"\""));
    q.close();
    // With a first column CODIGO this becomes SELECT * FROM (...) WHERE TO_CHAR("CODIGO") =
    // :VALOR_PESQUISA. The comparison is between texts, so a typed "007" does not find a numeric
    // 7. The value is bound, not joined into the statement.
    q.open(QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") WHERE TO_CHAR(\"") + coluna +
               QStringLiteral("\") = :VALOR_PESQUISA"),
           {{QStringLiteral("VALOR_PESQUISA"), valor}});
    // If several rows match, the first one supplies the description; if none does, the label is
    // emptied.
    descricao->setText(q.isEmpty() ? QString() : q.fields().at(1)->asString());
}

void TF_ImprimeDocumento::PesquisaListaParametroClick(const QString& nome) {
    auto* lista = qobject_cast<QPlainTextEdit*>(controleParametro(gbParametros, nome));
    const QString sql = SqlPesquisa(nome);
    if (!lista || sql.trimmed().isEmpty()) return;
    // The panel's values the search names, bound by name.
    TBindsPesquisa binds;
    // This query is never opened. It only takes the SQL so that its parameter names can be read.
    db::Query leitor(DataBaseName());
    leitor.sql().setText(sql);
    for (int i = 0; i < leitor.params().count(); ++i) {
        const QString bind = leitor.params()[i].name();
        // A bind without a matching control still goes into the list with an invalid value, so a
        // value kept by the reused dialog under that name is overwritten.
        QWidget* controle = controleParametro(gbParametros, bind);
        QVariant valor;
        if (auto* data = qobject_cast<QDateEdit*>(controle)) valor = QDateTime(data->date(), QTime(0, 0));
        else if (auto* outra = qobject_cast<QPlainTextEdit*>(controle)) valor = outra->toPlainText();
        else if (auto* edit = qobject_cast<QLineEdit*>(controle)) valor = edit->text();
        binds.append({bind, valor});
    }
    // The items of all lists are registered again, not just those of the list being searched,
    // because the search may depend on another list. Clearing the key first keeps items from an
    // earlier click from piling up; blank lines are left out.
    for (QPlainTextEdit* l : gbParametros->findChildren<QPlainTextEdit*>(Qt::FindDirectChildrenOnly)) {
        const int chave = l->property("tag").toInt();
        LimpaClausulaIn(chave);
        for (const QString& item : l->toPlainText().split(u'\n'))
            if (!item.trimmed().isEmpty()) InsereClausulaIn(chave, item.trimmed());
    }
    const QVariant escolhido = abrePesquisa(sql, 1, 2, 3, binds);
    if (escolhido.isNull() || !escolhido.isValid()) return;
    // The choice goes on a line of its own after the existing items, and nothing filters out a
    // value that is already there.
    lista->appendPlainText(escolhido.toString());
}

// Creates the model's queries with their SQL, bind types and default values, but opens none of
// them. AtribuiParametros must follow to put in what the screen holds.
void TF_ImprimeDocumento::CriaConsultas() {
    LiberaConsultas();
    const double id = AntigoDocumento.trimmed().toDouble();
    db::Query parametros(DataBaseName());
    parametros.open(QStringLiteral("SELECT NOME, TIPO, VALOR_DEFAULT, NVL(PARAMETRO_INTERNO, 0) PARAMETRO_INTERNO"
                                   "  FROM ZELTA.MODELO_DOCUMENTO_PARAMETRO WHERE ID_MODELO_DOCUMENTO = :ID"),
                    {{QStringLiteral("ID"), id}});
    db::Query q(DataBaseName());
    // Sorting by master puts the queries without one, stored as 0, ahead of the details.
    // MesclaDocumento takes the first of them as its source, and saidaRelatorio opens queries in
    // this order. Queries meant only for searching are excluded.
    q.open(QStringLiteral("SELECT ID_MODELO_DOCUMENTO_QUERY, NOME, COMANDO_SQL, NVL(ID_QUERY_MASTER, 0) ID_QUERY_MASTER"
                          "  FROM ZELTA.MODELO_DOCUMENTO_QUERY"
                          " WHERE ID_MODELO_DOCUMENTO = :ID AND NVL(PESQUISA, 0) = 0"
                          " ORDER BY NVL(ID_QUERY_MASTER, 0), ID_MODELO_DOCUMENTO_QUERY"),
           {{QStringLiteral("ID"), id}});
    for (q.first(); !q.eof(); q.next()) {
        Consulta c;
        c.nome = q.fieldByName("NOME").asString();
        c.id = q.fieldByName("ID_MODELO_DOCUMENTO_QUERY").asFloat();
        c.master = q.fieldByName("ID_QUERY_MASTER").asFloat();
        c.query = std::make_unique<db::Query>(DataBaseName(), QStringLiteral("RBqry_") + c.nome);
        c.query->sql().setText(q.fieldByName("COMANDO_SQL").asString());
        db::ParameterList& binds = c.query->params();
        for (int i = 0; i < binds.count(); ++i) {
            // The parameter rows are rewound and scanned again for each bind, and the first name
            // that matches, ignoring case, ends the scan.
            for (parametros.first(); !parametros.eof(); parametros.next()) {
                if (parametros.fieldByName("NOME").asString().compare(binds[i].name(), Qt::CaseInsensitive) != 0)
                    continue;
                const db::FieldType tipo = tipoBind(parametros.fieldByName("TIPO").asString());
                binds[i].setDataType(tipo);
                // An internal parameter gets its type but no value here. Having no control on
                // screen either, it can get a value from a master row in saidaRelatorio.
                if (parametros.fieldByName("PARAMETRO_INTERNO").asInteger() == 0)
                    binds[i].setValue(valorTipado(parametros.fieldByName("VALOR_DEFAULT").asString(), tipo));
                break;
            }
        }
        consultas_.push_back(std::move(c));
    }
}

// Copies the screen values over the defaults set by CriaConsultas. Each query is closed first, so
// the next open runs with the new values.
void TF_ImprimeDocumento::AtribuiParametros() {
    for (Consulta& c : consultas_) {
        c.query->close();
        db::ParameterList& binds = c.query->params();
        for (int i = 0; i < binds.count(); ++i) {
            // The exact name is tried first and a comparison without case second. A bind with no
            // control keeps the value it already had.
            QWidget* controle = gbParametros->findChild<QWidget*>(binds[i].name(), Qt::FindDirectChildrenOnly);
            if (!controle) {
                for (QWidget* w : gbParametros->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (w->objectName().compare(binds[i].name(), Qt::CaseInsensitive) == 0 && !qobject_cast<QLabel*>(w))
                        controle = w;
            }
            if (!controle || qobject_cast<QLabel*>(controle)) continue;
            if (auto* data = qobject_cast<QDateEdit*>(controle)) {
                binds[i].setValue(QDateTime(data->date(), QTime(0, 0)));
            } else {
                const QString texto = qobject_cast<QLineEdit*>(controle) ? qobject_cast<QLineEdit*>(controle)->text()
                                                                       : qobject_cast<QPlainTextEdit*>(controle)->toPlainText();
                // Only binds typed as Float are converted, so "1.234,56" is sent as 1234.56 and
                // text that is no number as null. Anything else goes as typed, a list as its whole
                // text with the line breaks.
                binds[i].setValue(binds[i].dataType() == db::FieldType::Float ? valorTipado(texto, db::FieldType::Float)
                                                                               : QVariant(texto));
            }
        }
    }
    // Registers the lines of every list under its tag, after clearing what a previous search or
    // output left there.
    for (QPlainTextEdit* lista : gbParametros->findChildren<QPlainTextEdit*>(Qt::FindDirectChildrenOnly)) {
        const int chave = lista->property("tag").toInt();
        LimpaClausulaIn(chave);
        for (const QString& item : lista->toPlainText().split(u'\n'))
            if (!item.trimmed().isEmpty()) InsereClausulaIn(chave, item.trimmed());
    }
}

// Writes one merged file for each row of the first query without a master and returns the paths.
// For contrato.docx and two rows these are contrato0.docx and contrato1.docx in the temporary
// directory, so a later run uses the same names again. A query with no rows gives an empty list.
QStringList TF_ImprimeDocumento::MesclaDocumento(const QByteArray& modelo, const QString& nomeArquivo) {
    const QFileInfo info(nomeArquivo);
    const QString base = DiretorioTemp + info.completeBaseName();
    const QString extensao = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    db::Query* principal = nullptr;
    for (Consulta& c : consultas_)
        if (c.master == 0) {
            principal = c.query.get();
            break;
        }
    QList<TEntradaZip> pacote;
    bool zip = true;
    // Whether the model is a zip package is decided by trying to read it as one, not by its
    // extension.
    try {
        pacote = lerZip(modelo);
    } catch (const std::exception&) {
        zip = false;   // a plain-text model (RTF, HTML, text) is merged as it stands
    }
    auto grava = [&](const QString& caminho, const QList<QPair<QString, QString>>& valores) {
        QByteArray dados;
        if (zip) {
            // Each row starts from a fresh copy of the package; merging in place would leave no
            // markers for the second row.
            QList<TEntradaZip> copia = pacote;
            // These are the parts that hold the body, headers and footers in Word files and the
            // content and styles in OpenDocument files. Other entries, such as images, go into the
            // new package unchanged.
            static const QRegularExpression partes(QStringLiteral("^(word/(document|header\\d*|footer\\d*)\\.xml|content\\.xml|styles\\.xml)$"));
            for (TEntradaZip& e : copia)
                if (partes.match(e.nome).hasMatch()) e.dados = mesclaXml(e.dados, valores);
            dados = gravarZip(copia);
        } else {
            // Plain-text models get the values without XML escaping, so "A & B" is inserted as it
            // is.
            dados = mesclaXml(modelo, valores, false);
        }
        core::writeFileWhole(caminho, dados);
    };
    QStringList arquivos;
    // With no source query there are no values to merge: a single file is written without a number
    // in its name, and its markers stay as they are.
    if (!principal) {
        const QString caminho = base + extensao;
        grava(caminho, {});
        return {caminho};
    }
    if (!principal->active()) principal->open();
    int indice = 0;
    for (principal->first(); !principal->eof(); principal->next(), ++indice) {
        QList<QPair<QString, QString>> valores;
        // Names are put in upper case because mesclaXml looks them up that way.
        for (int i = 0; i < principal->fieldCount(); ++i)
            valores.append({principal->fields()[i]->fieldName().toUpper(), principal->fields()[i]->asString()});
        const QString caminho = base + QString::number(indice) + extensao;
        grava(caminho, valores);
        arquivos << caminho;
    }
    return arquivos;
}

// Looks for the executables on the search path and returns a fixed word that saidaProcessador
// compares with, not the program's path.
QString TF_ImprimeDocumento::DetectaSoftware() const {
    for (const char* programa : {"soffice", "libreoffice"})
        if (!QStandardPaths::findExecutable(QString::fromLatin1(programa)).isEmpty()) return QStringLiteral("OPENOFFICE");
    return QStringLiteral("NENHUM");
}

void TF_ImprimeDocumento::saidaProcessador(const db::DataSet& modelo, QObject* sender, bool imprimir) {
    if (DetectaSoftware() == u"NENHUM") {
        ui::Dialogs::messageBox(QStringLiteral("Não existe nenhum Software necessário para visualizar o documento!") +
                                    u'\r' + QStringLiteral("Verifique a instalação do Microsoft Office ou OpenOffice"),
                                kAdvertencia, ui::MB_OK | ui::MB_ICONERROR);
        return;
    }
    QString programa = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (programa.isEmpty()) programa = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    QStringList arquivos;
    // Building the queries, merging and writing the files share one handler, so a failure in any
    // of them ends in the same message and no program is started.
    try {
        CriaConsultas();
        AtribuiParametros();
        arquivos = MesclaDocumento(modelo.fieldByName("MODELO").asBytes(),
                                   modelo.fieldByName("NOME_ARQUIVO").asString());
    } catch (const std::exception&) {
        aviso(QStringLiteral("Não foi possível acessar o modelo do OpenOffice.") + crlf +
              QStringLiteral("Verifique se existe layout do modelo cadastrado ou se o mesmo não está sendo visualizado!"));
        return;
    }
    if (!imprimir) {
        // All files go to a single office process that is not waited for, so the message that
        // follows means the program was started, not that the documents have opened.
        if (!executaOffice(programa, QStringList{QStringLiteral("--nologo")} + arquivos, false)) {
            aviso(QStringLiteral("Não foi possível iniciar o OpenOffice.") + crlf +
                  QStringLiteral("Verifique se este software está instalado!"));
            return;
        }
        ui::Dialogs::messageBox(QStringLiteral("Processo Concluído!"), kAviso, ui::MB_OK | ui::MB_ICONINFORMATION);
        return;
    }
    Q_UNUSED(sender);
    if (!PrintDialog1.execute()) return;
    const int copias = PrintDialog1.copies <= 0 ? 1 : PrintDialog1.copies;
    QStringList argumentos{QStringLiteral("--headless")};
    // Without a printer name the -p option prints to the default printer; --pt takes the printer
    // name as its next argument, so that name has to come before the file.
    if (PrintDialog1.printerName.isEmpty()) argumentos << QStringLiteral("-p");
    else argumentos << QStringLiteral("--pt") << PrintDialog1.printerName;
    bool falhou = false;
    // Each copy of each file is a separate run that is waited for: three files in two copies make
    // six runs. A failed run does not stop the rest and is reported once at the end.
    for (const QString& arquivo : arquivos)
        for (int c = 0; c < copias; ++c)
            if (!executaOffice(programa, argumentos + QStringList{arquivo}, true)) falhou = true;
    if (falhou) {
        aviso(QStringLiteral("Não foi possível iniciar o OpenOffice.") + crlf +
              QStringLiteral("Verifique se este software está instalado!"));
        return;
    }
    ui::Dialogs::messageBox(QStringLiteral("Processo Concluído!"), kAviso, ui::MB_OK | ui::MB_ICONINFORMATION);
}

// Common path of preview and print. It loads the model by the number in the field, then chooses
// the output by TIPO: "R" is a report, anything else goes to the office program.
void TF_ImprimeDocumento::saida(QObject* sender, bool imprimir) {
    if (edtDocumento->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("Informe um modelo antes !!!"));
        return;
    }
    db::Query modelo(DataBaseName(), QStringLiteral("Q_Reports"));
    try {
        modelo.open(QStringLiteral("SELECT * FROM ZELTA.MODELO_DOCUMENTO WHERE ID_MODELO_DOCUMENTO = :ID"),
                    {{QStringLiteral("ID"), edtDocumento->text().trimmed().toDouble()}});
    } catch (const std::exception&) {
        // Closing makes active() false, so a failed query and an unknown number share the message
        // below.
        modelo.close();
    }
    if (!modelo.active() || modelo.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Problemas ao buscar o modelo. Verifique o cadastro de modelos!"),
                                ui::mtError, ui::mbOK);
        return;
    }
    // The destructor releases the queries on every way out of this method from here on, including
    // an exception thrown while a report is being built or printed.
    struct Libera {
        TF_ImprimeDocumento* j;
        ~Libera() { j->LiberaConsultas(); }
    } libera{this};
    if (modelo.fieldByName("TIPO").asString() == u"R") {
        saidaRelatorio(modelo, imprimir);
        return;
    }
    saidaProcessador(modelo, sender, imprimir);
}

// Opens the queries, wraps each in a pipeline under its name and hands them to the report
// template. The pipelines refer to queries owned by consultas_, so the queries must stay alive
// until the preview or the printing is over.
void TF_ImprimeDocumento::saidaRelatorio(const db::DataSet& modelo, bool imprimir) {
    CriaConsultas();
    AtribuiParametros();
    // A detail query takes from its master's first row the values its binds name.
    std::map<QString, const print::DataPipeline*> dados;
    // The map holds plain pointers, so each pipeline is allocated on its own and keeps its address
    // while the vector grows. Being declared before relatorio, the pipelines are also destroyed
    // after it.
    std::vector<std::unique_ptr<print::DataSetPipeline>> pipelines;
    for (Consulta& c : consultas_) {
        if (c.master != 0) {
            for (const Consulta& m : consultas_) {
                // The master must already be open and have a row. Otherwise the detail's binds
                // keep the values that AtribuiParametros gave them.
                if (m.id != c.master || !m.query->active() || m.query->isEmpty()) continue;
                db::ParameterList& binds = c.query->params();
                for (int i = 0; i < binds.count(); ++i)
                    if (const db::Field* f = m.query->findField(binds[i].name())) binds[i].setValue(f->value());
            }
        }
        c.query->open();
        pipelines.push_back(std::make_unique<print::DataSetPipeline>(*c.query));
        dados[c.nome] = pipelines.back().get();
    }
    std::unique_ptr<print::Report> relatorio;
    // A cancellation is passed on to the caller instead of being shown as a load error; other
    // failures name the model in the message.
    try {
        relatorio = print::ReportTemplate::load(QString::fromUtf8(modelo.fieldByName("MODELO").asBytes()), dados);
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        ui::Dialogs::messageDlg(QStringLiteral("Problemas ao carregar o modelo do relatório \"") +
                                    modelo.fieldByName("DESCRICAO").asString() + QStringLiteral("\".\r") +
                                    TraduzMensagemErro(ui::exceptionMessage(e)),
                                ui::mtError, ui::mbOK);
        return;
    }
    if (relatorio->title.isEmpty()) relatorio->title = modelo.fieldByName("DESCRICAO").asString();
    if (!imprimir) {
        TF_Preview(this).Execute(*relatorio);
        return;
    }
    if (!PrintDialog1.execute()) return;
    relatorio->device = QStringLiteral("Printer");
    // The user has already answered PrintDialog1, so the report must not ask a second time.
    relatorio->showPrintDialog = false;
    relatorio->printerName = PrintDialog1.printerName;
    relatorio->print();
}

void TF_ImprimeDocumento::B_VisualizaClick(QObject* sender) { saida(sender, false); }
void TF_ImprimeDocumento::B_ImprimeClick(QObject* sender) { saida(sender, true); }

// Puts the caller's values into the controls, from where AtribuiParametros reads them as if they
// had been typed. Names without a control are ignored, and a string list is written one item per
// line, as the list control expects.
void TF_ImprimeDocumento::preencheParametros(const TParametrosDocumento& params) {
    for (const auto& [nome, valor] : params) {
        for (QWidget* w : gbParametros->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w->objectName().compare(nome, Qt::CaseInsensitive) != 0 || qobject_cast<QLabel*>(w)) continue;
            if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(valor.toString());
            else if (auto* d = qobject_cast<QDateEdit*>(w)) d->setDate(valor.toDate());
            else if (auto* l = qobject_cast<QPlainTextEdit*>(w))
                l->setPlainText(valor.typeId() == QMetaType::QStringList ? valor.toStringList().join(u'\n') : valor.toString());
        }
    }
}

// The order matters: the number is set, edtDocumentoExit builds the controls, and only then can
// they be filled. setText does not emit editingFinished, hence the direct call. If the number is
// the same as last time the controls are kept, so parameters missing from params hold their
// previous values.
void TF_ImprimeDocumento::VisualizaDocumentoSemTela(const TParametrosDocumento& params, QObject* sender, double id) {
    // The conversion to an integer keeps the number in plain digits: 1234567 as a double would be
    // written as "1.23457e+06".
    edtDocumento->setText(QString::number(qint64(id)));
    edtDocumentoExit();
    preencheParametros(params);
    saida(sender, false);
    LiberaConsultas();
}

// Follows the same steps as VisualizaDocumentoSemTela but prints. The printer dialog still
// appears, and cancelling it ends the output without printing.
void TF_ImprimeDocumento::ImprimeDocumentoSemTela(const TParametrosDocumento& params, QObject* sender, double id) {
    edtDocumento->setText(QString::number(qint64(id)));
    edtDocumentoExit();
    preencheParametros(params);
    saida(sender, true);
    LiberaConsultas();
}

} // namespace zelta
