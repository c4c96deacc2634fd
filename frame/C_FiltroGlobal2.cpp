/*
 * Shows a modal dialog in which criteria are rows of field, operator and values, then rewrites the
 * SQL of a list's query with them. Filtro drives the run: it shows the form, cuts the previous
 * filter out of the query text, has MontaClausula turn the rows into a WHERE clause with bound
 * parameters, and opens a separate test query before it touches the list's own. The marker
 * comments in the SQL text and the parameter name prefix carry state from one run to the next,
 * since they are how a later run recognises what an earlier one wrote. Values travel as
 * parameters, while field names and operators become SQL text and are therefore checked against
 * fixed lists.
 */
#include "frame/C_FiltroGlobal2.h"

#include "frame/C_FiltroGlobal.h"
#include "platform/db/Field.h"
#include "platform/ui/ControlGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace zelta {

namespace {

const QString kErroCriterio = QStringLiteral("Erro no Critério de Seleção!");
// Marks a parameter as belonging to the filter. A parameter of the list's own query must not start
// with it, in any letter case, because daValores would then take it for one of the filter's and
// not restore its value.
const QString kPrefixo = QStringLiteral("PFILTRO_");

// One row of the operator table: the name shown in the combo and stored in OPERADOR, the SQL it
// becomes, and the form that decides how VALOR1 and VALOR2 are turned into operands.
struct Operador {
    const char* nome;
    const char* sql;
    enum Forma { Valor, Inicia, Termina, Contem, Entre, Dentro, Nulo } forma;
};

// The names ENTRE and NULO are also compared as literals in the change and click handlers, so
// renaming one here means renaming it there too.
const Operador kOperadores[] = {
    {"IGUAL", "=", Operador::Valor},          {"DIFERENTE", "<>", Operador::Valor},
    {"MAIOR", ">", Operador::Valor},          {"MAIOR IGUAL", ">=", Operador::Valor},
    {"MENOR", "<", Operador::Valor},          {"MENOR IGUAL", "<=", Operador::Valor},
    {"INICIADO", "LIKE", Operador::Inicia},   {"FINALIZADO", "LIKE", Operador::Termina},
    {"CONTENDO", "LIKE", Operador::Contem},   {"ENTRE", "BETWEEN", Operador::Entre},
    {"DENTRO", "IN", Operador::Dentro},       {"NULO", "IS NULL", Operador::Nulo},
};

// Exact, case-sensitive lookup. A null result is a normal outcome for an empty or unknown name,
// and MontaClausula refuses the row on it.
const Operador* operador(const QString& nome) {
    for (const Operador& op : kOperadores)
        if (nome == QLatin1String(op.nome)) return &op;
    return nullptr;
}

// The items of an IN list: separated by commas outside quotes, a quoted item
// read as the text between its quotes.
QStringList itensLista(const QString& texto) {
    QStringList itens;
    QString atual;
    bool aspas = false;
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == QLatin1Char('\'')) {
            // Inside quotes a doubled quote stands for one quote character. For example 'd''agua',
            // 'a, b' yields the two items d'agua and a, b.
            if (aspas && i + 1 < texto.size() && texto[i + 1] == QLatin1Char('\'')) {
                atual += c;
                ++i;
            } else {
                aspas = !aspas;
            }
        } else if (c == QLatin1Char(',') && !aspas) {
            itens << atual.trimmed();
            atual.clear();
        } else {
            atual += c;
        }
    }
    // The last item has no comma after it, so it is added here. Empty text therefore yields one
    // empty item, not an empty list, and an unclosed quote makes the rest of the text a single
    // item.
    itens << atual.trimmed();
    return itens;
}

// A typed value as the field's kind reads it; false after telling the user why.
bool valorDoCampo(ClasseCampo classe, const QString& texto, QVariant& valor, db::FieldType& tipo) {
    // valor and tipo are written only on success, so a caller must not use them after false.
    switch (classe) {
    case ClasseCampo::Texto:
        valor = texto;
        tipo = db::FieldType::String;
        return true;
    case ClasseCampo::Data:
        if (const auto data = LeDataFiltro(texto)) {
            // The date is bound as midnight, so a column with a time part is compared with the
            // start of that day.
            valor = QDateTime(*data, QTime(0, 0));
            tipo = db::FieldType::DateTime;
            return true;
        }
        ui::Dialogs::messageDlg(QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"), ui::mtError, ui::mbOK);
        return false;
    case ClasseCampo::Numero:
        if (NumeroFiltroValido(texto)) {
            valor = texto.trimmed().toDouble();
            tipo = db::FieldType::Float;
            return true;
        }
        ui::Dialogs::messageDlg(QStringLiteral("Valor numérico inválido!\n\rFormato válido : 1234.56"), ui::mtError, ui::mbOK);
        return false;
    }
    return false;
}

// Index of the last line holding `marcador`; the first line counts as not found.
int ultimaLinha(const QStringList& linhas, const QString& marcador) {
    for (int i = int(linhas.size()) - 1; i > 0; --i)
        if (linhas[i].contains(marcador)) return i;
    return -1;
}

// Gives the parameters of `query` their values: the filter's own by name, the
// others the values the list's query had, in order.
void daValores(db::Query& query, const QList<db::Param>& mantidos, const db::Params& filtro) {
    // Position in mantidos, advanced only when a value is handed out or a filter parameter of an
    // earlier run is skipped. The list's own parameters must thus appear in the same order as when
    // they were saved; the number of filter parameters may differ between runs.
    int proximo = 0;
    for (db::Parameter& p : query.params()) {
        if (p.name().startsWith(kPrefixo, Qt::CaseInsensitive)) {
            for (const db::Param& f : filtro)
                if (f.name.compare(p.name(), Qt::CaseInsensitive) == 0) {
                    p.setDataType(f.type);
                    p.setValue(f.value);
                }
            continue;
        }
        while (proximo < mantidos.size() && mantidos[proximo].name.startsWith(kPrefixo, Qt::CaseInsensitive)) ++proximo;
        if (proximo >= mantidos.size()) continue;
        p.setDataType(mantidos[proximo].type);
        p.setValue(mantidos[proximo].value);
        ++proximo;
    }
}

} // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* owner)
    : ui::Form(owner),
      Q_Criterio(QStringLiteral("Data_base"), QStringLiteral("Q_Criterio")),
      DS_Criterio(QStringLiteral("DS_Criterio"), &Q_Criterio),
      QryTeste(QStringLiteral("Data_Base"), QStringLiteral("QryTeste")) {
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    setCaption(QStringLiteral("Filtro"));
    setCentered(true);

    // Rows live in memory only: the update statements are comments.
    Q_Criterio.sql().add(QStringLiteral("SELECT RPAD(' ', 2) CONECTOR, RPAD(' ', 30) CAMPO, RPAD(' ', 15) OPERADOR,"));
    Q_Criterio.sql().add(QStringLiteral("       RPAD(' ', 40) VALOR1, RPAD(' ', 40) VALOR2"));
    Q_Criterio.sql().add(QStringLiteral("  FROM DUAL"));
    // The query fetches no row and serves to define the columns. The RPAD lengths set their
    // widths: 2 characters hold E or OU, and 15 hold the longest operator name, MAIOR IGUAL, with
    // its 11.
    Q_Criterio.sql().add(QStringLiteral(" WHERE 1 = 0"));
    Upd_Criterio.modifySQL().add(QStringLiteral("/* inserido para permitir alterar */"));
    Upd_Criterio.insertSQL().add(QStringLiteral("/* inserido para permitir inserir */"));
    Upd_Criterio.deleteSQL().add(QStringLiteral("/* inserido para permitir excluir */"));
    // Posted rows stay in the cache, which is what lets a query on DUAL be edited like a table.
    Q_Criterio.setCachedUpdates(true);
    Q_Criterio.setUpdateObject(&Upd_Criterio);
    Q_Criterio.afterInsert = [this](db::DataSet& ds) { Q_CriterioAfterInsert(ds); };

    auto* layout = new QVBoxLayout(this);
    ToolBar1 = new ui::ToolBar(QStringLiteral("ToolBar1"), this);
    B_OK = ToolBar1->addButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = ToolBar1->addButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    layout->addWidget(ToolBar1);

    auto* cabecalho = new QHBoxLayout;
    cabecalho->addWidget(new QLabel(QStringLiteral("Critério de Seleção")));
    DBNavigator1 = new ui::DBNavigator(QStringLiteral("DBNavigator1"), this);
    DBNavigator1->setDataSource(&DS_Criterio);
    DBNavigator1->setVisibleButtons({QStringLiteral("nbInsert"), QStringLiteral("nbDelete")});
    DBNavigator1->confirmDelete = false;
    cabecalho->addWidget(DBNavigator1);
    layout->addLayout(cabecalho);
    auto* titulos = new QHBoxLayout;
    for (const char* t : {"Campo", "Operador", "Valor"}) titulos->addWidget(new QLabel(QString::fromUtf8(t)));
    layout->addLayout(titulos);

    DBCtrlGrid1 = new ui::DBCtrlGrid(QStringLiteral("DBCtrlGrid1"), this);
    DBCtrlGrid1->setRowCount(8);
    DBCtrlGrid1->setDataSource(&DS_Criterio);
    auto* linha = new QHBoxLayout(DBCtrlGrid1->panel());
    DBComboBox1 = new ui::DBComboBox(QStringLiteral("DBComboBox1"), DBCtrlGrid1->panel());
    DBComboBox2 = new ui::DBComboBox(QStringLiteral("DBComboBox2"), DBCtrlGrid1->panel());
    DBEdit1 = new ui::DBEdit(QStringLiteral("DBEdit1"), DBCtrlGrid1->panel());
    DBEdit2 = new ui::DBEdit(QStringLiteral("DBEdit2"), DBCtrlGrid1->panel());
    DBComboBox3 = new ui::DBComboBox(QStringLiteral("DBComboBox3"), DBCtrlGrid1->panel());
    const std::pair<ui::DataControl*, const char*> campos[] = {
        {DBComboBox1, "CAMPO"}, {DBComboBox2, "OPERADOR"}, {DBEdit1, "VALOR1"}, {DBEdit2, "VALOR2"}, {DBComboBox3, "CONECTOR"}};
    for (const auto& [controle, campo] : campos) {
        controle->setDataSource(&DS_Criterio);
        controle->setDataField(QString::fromLatin1(campo));
    }
    for (QWidget* w : std::initializer_list<QWidget*>{DBComboBox1, DBComboBox2, DBEdit1, DBEdit2, DBComboBox3}) linha->addWidget(w);
    QStringList operadores;
    for (const Operador& op : kOperadores) operadores << QString::fromLatin1(op.nome);
    // Sorted for display only; the table keeps its own order, and lookups go by name.
    operadores.sort();
    DBComboBox2->addItems(operadores);
    DBComboBox3->addItems({QStringLiteral("E"), QStringLiteral("OU")});
    layout->addWidget(DBCtrlGrid1);

    ui::bindClick(B_OK, this, &TF_FiltroGlobal2::B_OK1Click);
    ui::bindClick(B_Cancela, this, &TF_FiltroGlobal2::B_Cancela1Click);
    ui::connect(DBComboBox2, &QComboBox::currentTextChanged, this, [this] { DBComboBox2Change(DBComboBox2); });
    // QLineEdit has no click signal, so a change of selection triggers the handler that locks or
    // unlocks the edit for the row's operator.
    ui::connect(DBEdit1, &QLineEdit::selectionChanged, this, [this] { DBEdit1Click(DBEdit1); });
    ui::connect(DBEdit2, &QLineEdit::selectionChanged, this, [this] { DBEdit2Click(DBEdit2); });
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() = default;

// Opens the rows on first use, so a caller can fill in criteria before Filtro shows the dialog.
// Filtro reopens nothing that is already open and keeps those rows.
db::DataSet& TF_FiltroGlobal2::Criterios() {
    if (!Q_Criterio.active()) Q_Criterio.open();
    return Q_Criterio;
}

void TF_FiltroGlobal2::B_OK1Click(QObject*) {
    // A pending row edit belongs to the criterion.
    if (Q_Criterio.state() == db::State::Edit || Q_Criterio.state() == db::State::Insert) Q_Criterio.post();
    setModalResult(ui::mrOk);
}

void TF_FiltroGlobal2::B_Cancela1Click(QObject*) { setModalResult(ui::mrCancel); }

// Gives a new row values that pass the operator and connector checks in MontaClausula. The first
// row gets a connector as well, which is ignored when the clause is built. CampoDefault is filled
// by Filtro.
void TF_FiltroGlobal2::Q_CriterioAfterInsert(db::DataSet& ds) {
    ds.fieldByName("CONECTOR").setAsString(QStringLiteral("E"));
    ds.fieldByName("OPERADOR").setAsString(QStringLiteral("IGUAL"));
    if (DBComboBox1->currentIndex() < 0) ds.fieldByName("CAMPO").setAsString(CampoDefault);
}

// Clears the values the chosen operator does not use: both for NULO, the second for anything but
// ENTRE. ENTRE itself changes nothing.
void TF_FiltroGlobal2::DBComboBox2Change(QObject*) {
    if (!Q_Criterio.active() || Q_Criterio.isEmpty()) return;
    const QString op = DBComboBox2->currentText();
    if (op != QLatin1String("ENTRE")) {
        // Fields can be assigned only while the row is being edited; a row already in edit or
        // insert state is left as it is.
        if (Q_Criterio.state() == db::State::Browse) Q_Criterio.edit();
        if (op == QLatin1String("NULO")) Q_Criterio.fieldByName("VALOR1").setAsString(QString());
        Q_Criterio.fieldByName("VALOR2").setAsString(QString());
    }
}

void TF_FiltroGlobal2::DBEdit1Click(QObject*) {
    const bool nulo = DBComboBox2->currentText() == QLatin1String("NULO");
    DBEdit1->setDataReadOnly(nulo);
    DBEdit1->setCursor(nulo ? Qt::ForbiddenCursor : Qt::IBeamCursor);
}

void TF_FiltroGlobal2::DBEdit2Click(QObject*) {
    const bool entre = DBComboBox2->currentText() == QLatin1String("ENTRE");
    DBEdit2->setDataReadOnly(!entre);
    DBEdit2->setCursor(entre ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

// Walks the rows from the first and fills clausula with SQL lines and the parameters they name. On
// false the user has been told and clausula may be half filled, so it must be dropped. With no
// rows it returns true and leaves clausula empty, which makes Filtro remove the earlier filter.
bool TF_FiltroGlobal2::MontaClausula(db::Query& MTable, Clausula& clausula) {
    // Names are compared exactly, letter case included, because they are later written in double
    // quotes, where SQL respects case.
    QStringList campos;
    for (const db::Field* f : MTable.fields()) campos << f->fieldName();
    int linha = 0;
    Q_Criterio.first();
    while (!Q_Criterio.eof()) {
        ++linha;
        const QString campo = Q_Criterio.fieldByName("CAMPO").asString().trimmed();
        const Operador* op = operador(Q_Criterio.fieldByName("OPERADOR").asString().trimmed());
        const QString conector = Q_Criterio.fieldByName("CONECTOR").asString().trimmed();
        const QString valor1 = Q_Criterio.fieldByName("VALOR1").asString().trimmed();
        const QString valor2 = Q_Criterio.fieldByName("VALOR2").asString().trimmed();
        // Only the query's own fields and the listed operators become SQL.
        if (!op || !campos.contains(campo) || (linha > 1 && conector != QLatin1String("E") && conector != QLatin1String("OU"))) {
            ui::Dialogs::messageDlg(kErroCriterio, ui::mtError, ui::mbOK);
            return false;
        }
        const ClasseCampo classe = ClasseDoCampo(MTable.findField(campo));
        // The row number keeps parameter names distinct. Row 3 uses PFILTRO_3, or PFILTRO_3_1 and
        // PFILTRO_3_2 when it needs several values.
        const QString nome = kPrefixo + QString::number(linha);
        // Converts one value and adds it under the given name. The class is passed in because a
        // pattern may need another one than the field's.
        auto liga = [&](const QString& parametro, const QString& texto, ClasseCampo comoClasse) {
            db::Param p{parametro, {}, db::FieldType::Unknown};
            if (!valorDoCampo(comoClasse, texto, p.value, p.type)) return false;
            clausula.valores.append(p);
            return true;
        };
        QString texto;
        switch (op->forma) {
        case Operador::Valor:
            if (!liga(nome, valor1, classe)) return false;
            texto = QLatin1Char(':') + nome;
            break;
        case Operador::Inicia:
        case Operador::Termina:
        case Operador::Contem: {
            const QString padrao = op->forma == Operador::Inicia    ? valor1 + QLatin1Char('%')
                                   : op->forma == Operador::Termina ? QLatin1Char('%') + valor1
                                                                    : QLatin1Char('%') + valor1 + QLatin1Char('%');
            // A date pattern is still read as a date, and refused as one.
            if (classe == ClasseCampo::Data && !liga(nome, padrao, classe)) return false;
            // A pattern on a numeric field is bound as text, since 12% would not pass as a number.
            if (classe != ClasseCampo::Data && !liga(nome, padrao, ClasseCampo::Texto)) return false;
            texto = QLatin1Char(':') + nome;
            break;
        }
        case Operador::Entre:
            // A refused first value ends the test, so the user sees one message and not two.
            if (!liga(nome + QStringLiteral("_1"), valor1, classe) || !liga(nome + QStringLiteral("_2"), valor2, classe)) return false;
            texto = QStringLiteral(":%1_1 AND :%1_2").arg(nome);
            break;
        case Operador::Dentro: {
            QStringList marcas;
            const QStringList itens = itensLista(valor1);
            // One parameter per item: 10, 20 in row 2 gives (:PFILTRO_2_1, :PFILTRO_2_2). Each
            // item is checked by the field's class, and one bad item refuses the whole criterion.
            for (int i = 0; i < itens.size(); ++i) {
                const QString parametro = nome + QStringLiteral("_%1").arg(i + 1);
                if (!liga(parametro, itens[i], classe)) return false;
                marcas << QLatin1Char(':') + parametro;
            }
            texto = QLatin1Char('(') + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
            break;
        }
        case Operador::Nulo:
            break;
        }
        // The marker line is what Filtro searches for on the next run to cut this clause out
        // again, so its text must match the one used there.
        if (linha == 1) clausula.linhas << QStringLiteral("/* Clausula WHERE */") << QStringLiteral("WHERE ");
        // A row's connector joins it to the row above. No parentheses are written, so AND binds
        // first: A, OU B, E C is read as A OR (B AND C).
        const QString sqlConector = linha == 1 ? QString() : conector == QLatin1String("E") ? QStringLiteral("AND") : QStringLiteral("OR");
        clausula.linhas << sqlConector + QStringLiteral("  \"") + campo + QStringLiteral("\" ") + QLatin1String(op->sql) +
                               QLatin1Char(' ') + texto;
        Q_Criterio.next();
    }
    return true;
}

void TF_FiltroGlobal2::Filtro(db::Query& MTable) {
    DBComboBox1->clear();
    for (const db::Field* f : MTable.fields()) DBComboBox1->addItem(f->fieldName());
    CampoDefault = MTable.fieldCount() > 0 ? MTable.fields().first()->fieldName() : QString();
    ParametersValues.clear();
    // Saved before the SQL text is replaced, including filter parameters of an earlier run, which
    // daValores later skips.
    for (const db::Parameter& p : MTable.params()) ParametersValues.append(db::Param{p.name(), p.value(), p.dataType()});
    // Empties the saved values on every way out, be it cancel, refusal or exception; they must
    // last until the second daValores call below.
    const auto limpa = qScopeGuard([this] { ParametersValues.clear(); });

    QStringList trabalho = MTable.sql().lines();
    QStringList ordenacao;
    if (!Q_Criterio.active()) Q_Criterio.open();
    Q_Criterio.first();
    OK_ = false;
    if (showModal() != ui::mrOk) return;

    // Both positions refer to the uncut text, so they are found before anything is removed.
    const int onde = ultimaLinha(trabalho, QStringLiteral("/* Clausula WHERE */"));
    const int ordem = ultimaLinha(trabalho, QStringLiteral("/* Clausula ORDER BY */"));
    if (ordem >= 0) {
        ordenacao = trabalho.mid(ordem);
        trabalho = trabalho.mid(0, ordem);
    }
    // The size check covers a WHERE marker that stood after the ORDER BY marker and has already
    // left the text with it.
    if (onde >= 0 && onde < trabalho.size()) trabalho = trabalho.mid(0, onde);

    Clausula clausula;
    if (!MontaClausula(MTable, clausula)) return;
    trabalho << clausula.linhas;

    bool valido = true;
    // The new text is tried on a separate query first, so a criterion the database rejects leaves
    // the list's query open with its old text.
    try {
        QryTeste.close();
        // The extra condition needs its own WHERE when the rows produced none, and otherwise
        // continues the clause with AND. It goes into the test text only.
        QryTeste.sql().setLines(trabalho + QStringList{clausula.linhas.isEmpty() ? QStringLiteral("WHERE 1 = 0")
                                                                                : QStringLiteral("AND 1 = 0")});
        daValores(QryTeste, ParametersValues, clausula.valores);
        QryTeste.open();
    } catch (const std::exception&) {
        valido = false;
    }
    QryTeste.close();
    if (!valido) {
        ui::Dialogs::messageDlg(kErroCriterio, ui::mtError, ui::mbOK);
        return;
    }
    MTable.close();
    MTable.sql().setLines(trabalho + ordenacao);
    daValores(MTable, ParametersValues, clausula.valores);
    MTable.open();
    // Set last, so a cancelled or refused run, or an exception while opening, leaves it false.
    OK_ = true;
}

} // namespace zelta
