/*
 * Turns a criterion and a sort order, typed or put together with buttons, into a new SELECT
 * wrapped around a list's SQL. Filtro loads the dialog from the query: parameters, field names and
 * the lists of free and chosen sort fields. The buttons append pieces of text to MemoWhere, with
 * values formatted by the type of the selected field. On OK, ExecutaOK checks the text against the
 * field names, tries the statement on Query1 and only then stores it in ResultCommand. The query
 * itself is not changed here; the caller receives the SQL and the parameters.
 */
#include "frame/C_FiltroGlobal.h"
#include "frame/U_ZELTA.h"

#include "platform/core/Exception.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zelta {

namespace {

const QString kErroFiltro = QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r");

bool contemCampo(const QStringList& campos, const QString& nome) {
    return campos.contains(nome, Qt::CaseInsensitive);
}

// Like ValidaCriterio it answers an empty string when all is well, otherwise a message about the
// first bad item. The five characters of " desc" are cut off before the lookup, so "NOME desc" is
// looked up as "NOME". An empty list passes.
QString validaOrdem(const QStringList& itens, const QStringList& campos) {
    for (const QString& item : itens) {
        QString campo = item.trimmed();
        if (campo.endsWith(QLatin1String(" desc"), Qt::CaseInsensitive)) campo = campo.chopped(5).trimmed();
        if (!contemCampo(campos, campo)) return QStringLiteral("Campo de classificação inválido: %1").arg(item);
    }
    return {};
}

} // namespace

// A missing field and the types not named here count as numbers, the narrowest class: FormataValor
// then accepts plain digits and refuses free text.
ClasseCampo ClasseDoCampo(const db::Field* campo) {
    if (!campo) return ClasseCampo::Numero;
    switch (campo->dataType()) {
    case db::FieldType::String:
    case db::FieldType::Memo:
        return ClasseCampo::Texto;
    case db::FieldType::DateTime:
        return ClasseCampo::Data;
    default:
        return ClasseCampo::Numero;
    }
}

// The pattern checks only the shape; isValid rejects days that do not exist. "5/3/2024" gives 5
// March 2024, "31/02/2024" fits the pattern but gives nullopt, and a two-digit year does not match
// at all.
std::optional<QDate> LeDataFiltro(const QString& texto) {
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const auto m = forma.match(texto.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    // QDate takes year, month, day, so the captures are passed in reverse.
    const QDate data(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!data.isValid()) return std::nullopt;
    return data;
}

// Takes a point as decimal mark and digits on both sides of it: "-12.5" passes, while "1,5", "+3",
// ".5" and "1e3" do not.
bool NumeroFiltroValido(const QString& texto) {
    static const QRegularExpression numero(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    return numero.match(texto.trimmed()).hasMatch();
}

// A quote inside the text is doubled so that it does not end the literal: D'Avila becomes
// 'D''Avila'.
QString LiteralTexto(const QString& texto) {
    QString dobrado = texto;
    dobrado.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + dobrado + QLatin1Char('\'');
}

// Day and month are padded to two digits, so 5 March 2024 gives TO_DATE('05/03/2024',
// 'DD-MM-YYYY'). Oracle accepts the slashes where the mask has dashes.
QString LiteralData(const QDate& data) {
    return QStringLiteral("TO_DATE('") + data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("', 'DD-MM-YYYY')");
}

// Reads the criterion once, token by token, and returns an empty string or a message about the
// first token it does not know. It checks the vocabulary and the balance of parentheses, not the
// grammar: "AND AND" passes here and is left to the trial query in ExecutaOK. An empty criterion
// passes.
QString ValidaCriterio(const QString& criterio, const QStringList& campos) {
    // Besides these, a bare word must be a field name. SELECT or UPPER is therefore refused unless
    // the list has a field called that. A new operator or function has to be added here before a
    // criterion can use it.
    static const QStringList palavras = {QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("NOT"),
                                         QStringLiteral("LIKE"), QStringLiteral("BETWEEN"), QStringLiteral("IS"),
                                         QStringLiteral("NULL"), QStringLiteral("IN"), QStringLiteral("TO_DATE")};
    int nivel = 0;
    const int n = int(criterio.size());
    // The loop header does not advance i. Each branch must move it past its token or return, or
    // the loop would not end.
    for (int i = 0; i < n;) {
        const QChar c = criterio[i];
        if (c.isSpace() || c == QLatin1Char(',')) {
            ++i;
        } else if (c == QLatin1Char('\'')) {
            int j = i + 1;
            // A doubled quote belongs to the text and is stepped over in pairs. In 'D''A' the
            // quote at 2 is followed by one at 3, so j goes on to 4, and the quote at 5 closes the
            // literal. What stands inside is not checked further.
            for (;; ++j) {
                if (j >= n) return QStringLiteral("Texto sem aspas de fechamento.");
                if (criterio[j] == QLatin1Char('\'')) {
                    if (j + 1 < n && criterio[j + 1] == QLatin1Char('\'')) { ++j; continue; }
                    break;
                }
            }
            i = j + 1;
        } else if (c == QLatin1Char('"')) {
            const int fim = int(criterio.indexOf(QLatin1Char('"'), i + 1));
            if (fim < 0) return QStringLiteral("Nome de campo sem aspas de fechamento.");
            const QString nome = criterio.mid(i + 1, fim - i - 1);
            // Quoted names must match in case, unlike the bare words below, because SQL treats a
            // quoted identifier as case-sensitive.
            if (!campos.contains(nome)) return QStringLiteral("Campo desconhecido: \"%1\"").arg(nome);
            i = fim + 1;
        } else if (c.isDigit() || (c == QLatin1Char('-') && i + 1 < n && criterio[i + 1].isDigit())) {
            // Digits and points are gathered first and judged as a whole, so 1.2.3 is refused as
            // one number instead of being split. A minus counts only right before a digit; two in
            // a row fall through to the refusal at the end.
            int j = i + 1;
            while (j < n && (criterio[j].isDigit() || criterio[j] == QLatin1Char('.'))) ++j;
            if (!NumeroFiltroValido(criterio.mid(i, j - i))) return QStringLiteral("Número inválido: %1").arg(criterio.mid(i, j - i));
            i = j;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            int j = i + 1;
            while (j < n && (criterio[j].isLetterOrNumber() || criterio[j] == QLatin1Char('_') ||
                             criterio[j] == QLatin1Char('$') || criterio[j] == QLatin1Char('#')))
                ++j;
            const QString palavra = criterio.mid(i, j - i);
            if (!palavras.contains(palavra, Qt::CaseInsensitive) && !contemCampo(campos, palavra))
                return QStringLiteral("Termo não permitido no critério: %1").arg(palavra);
            i = j;
        } else if (c == QLatin1Char('(')) {
            ++nivel;
            ++i;
        } else if (c == QLatin1Char(')')) {
            // Tested at each closing parenthesis, not just at the end: ")(" adds up to zero but is
            // refused at its first character.
            if (--nivel < 0) return QStringLiteral("Parênteses não combinam.");
            ++i;
        } else if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('=') || c == QLatin1Char('!')) {
            int j = i + 1;
            // Takes the second character of <=, >=, != and <>, so that it is not read as an
            // operator of its own. An exclamation mark alone is refused on the next line.
            if (j < n && (criterio[j] == QLatin1Char('=') || (c == QLatin1Char('<') && criterio[j] == QLatin1Char('>')))) ++j;
            if (c == QLatin1Char('!') && j == i + 1) return QStringLiteral("Caractere não permitido no critério: !");
            i = j;
        } else {
            return QStringLiteral("Caractere não permitido no critério: %1").arg(c);
        }
    }
    // Still above zero when a parenthesis was opened and not closed.
    if (nivel != 0) return QStringLiteral("Parênteses não combinam.");
    return {};
}

// Joins the items with commas so that LeCommaText can split them again. An item is quoted when it
// is empty or holds a blank, a control character, a quote or a comma: NOME and "DATA desc" become
// NOME,"DATA desc". An empty list gives an empty string, one empty item gives a pair of quotes.
QString CommaText(const QStringList& itens) {
    QStringList partes;
    for (const QString& item : itens) {
        bool cita = item.isEmpty();
        for (const QChar c : item)
            if (c.unicode() <= ' ' || c == QLatin1Char('"') || c == QLatin1Char(',')) cita = true;
        if (!cita) {
            partes << item;
            continue;
        }
        QString dobrado = item;
        dobrado.replace(QLatin1Char('"'), QLatin1String("\"\""));
        partes << QLatin1Char('"') + dobrado + QLatin1Char('"');
    }
    return partes.join(QLatin1Char(','));
}

// The reverse of CommaText. Outside quotes a blank ends an item just as a comma does, so A B gives
// two items; that is why names with blanks must be quoted. A comma at the very end adds no empty
// item.
QStringList LeCommaText(const QString& texto) {
    QStringList itens;
    const int n = int(texto.size());
    int i = 0;
    auto pulaBrancos = [&] {
        while (i < n && texto[i].unicode() <= ' ') ++i;
    };
    pulaBrancos();
    while (i < n) {
        QString item;
        if (texto[i] == QLatin1Char('"')) {
            // Two quotes in a row stand for one in the item. Without a closing quote the item
            // takes the rest of the text.
            for (++i; i < n; ++i) {
                if (texto[i] == QLatin1Char('"')) {
                    if (i + 1 < n && texto[i + 1] == QLatin1Char('"')) { item += QLatin1Char('"'); ++i; continue; }
                    ++i;
                    break;
                }
                item += texto[i];
            }
        } else {
            while (i < n && texto[i] != QLatin1Char(',') && texto[i].unicode() > ' ') item += texto[i++];
        }
        itens << item;
        pulaBrancos();
        if (i < n && texto[i] == QLatin1Char(',')) {
            ++i;
            pulaBrancos();
        }
    }
    return itens;
}

// CommaText quotes "NOME desc" as a whole, which SQL would read as a column of that name. This
// moves the closing quote in front of the direction: in "NOME desc",DATA the match is at 5, the
// quote at 10 is removed and put back at 5, giving "NOME" desc,DATA.
QString FormataOrdenacao(const QString& commaText) {
    QString texto = commaText;
    for (;;) {
        const int p = int(texto.toLower().indexOf(QLatin1String(" desc\"")));
        // Each pass shifts one quote to the left, so the matches run out and the loop ends.
        if (p < 0) break;
        texto.remove(p + 5, 1);
        texto.insert(p, QLatin1Char('"'));
    }
    return texto;
}

TF_FiltroGlobal::TF_FiltroGlobal(QWidget* owner) : ui::Form(owner), Query1(QStringLiteral("Data_Base"), QStringLiteral("Query1")) {
    setObjectName(QStringLiteral("F_FiltroGlobal"));
    setCaption(QStringLiteral("Filtro"));
    setCentered(true);
    auto* layout = new QVBoxLayout(this);
    ToolBar1 = new ui::ToolBar(QStringLiteral("ToolBar1"), this);
    B_OK = ToolBar1->addButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = ToolBar1->addButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    layout->addWidget(ToolBar1);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);

    auto* criterio = new QWidget;
    auto* lc = new QGridLayout(criterio);
    ListFieldWhere = new QListWidget(criterio);
    ListFieldWhere->setObjectName(QStringLiteral("ListFieldWhere"));
    ListFieldWhere->setSortingEnabled(true);
    MemoWhere = new QPlainTextEdit(criterio);
    MemoWhere->setObjectName(QStringLiteral("MemoWhere"));
    lc->addWidget(new QLabel(QStringLiteral("Campos disponíveis")), 0, 0);
    lc->addWidget(ListFieldWhere, 1, 0);
    lc->addWidget(new QLabel(QStringLiteral("Critério")), 0, 1);
    lc->addWidget(MemoWhere, 1, 1);
    auto* operadores = new QGroupBox(QStringLiteral("Operadores"), criterio);
    auto* lo = new QGridLayout(operadores);
    // The number n is both the index in SpeedButton and the end of the object's name, and the
    // bindings below rely on it. The place on screen comes from the order of the table, four to a
    // row: the sixth entry, 16, lands in row 1, column 1.
    struct Botao { int n; const char* titulo; const char* dica; };
    static const Botao botoes[] = {{1, "&Limpar", ""}, {2, "&Restaurar", ""}, {3, "=", "Igual"}, {6, "<>", "Diferente"},
                                   {14, "<", "Menor"}, {16, ">", "Maior"}, {13, "<=", "Menor ou Igual"},
                                   {15, ">=", "Maior ou Igual"}, {7, "Iniciado por", ""}, {11, "Contendo", ""},
                                   {10, "Finalizado por", ""}, {12, "Período", ""}, {9, "E", ""}, {8, "OU", ""},
                                   {4, "(", "Abre Parênteses"}, {5, ")", "Fecha Parênteses"}};
    int pos = 0;
    for (const Botao& b : botoes) {
        auto* botao = new ui::SpeedButton(QStringLiteral("SpeedButton%1").arg(b.n), QString::fromUtf8(b.titulo), operadores,
                                          QString::fromUtf8(b.dica));
        SpeedButton[b.n] = botao;
        lo->addWidget(botao, pos / 4, pos % 4);
        ++pos;
    }
    lc->addWidget(operadores, 2, 0, 1, 2);
    PageControl1->addTab(criterio, QStringLiteral("Critério de Seleção"));

    auto* classificacao = new QWidget;
    auto* lk = new QGridLayout(classificacao);
    ListFieldOrder = new QListWidget(classificacao);
    ListFieldOrder->setObjectName(QStringLiteral("ListFieldOrder"));
    ListFieldOrder->setSortingEnabled(true);
    // Left unsorted, unlike the two lists of available fields: the order of its items is the order
    // of the sort keys in the SQL.
    ListFieldOrderSelect = new QListWidget(classificacao);
    ListFieldOrderSelect->setObjectName(QStringLiteral("ListFieldOrderSelect"));
    B_adiciona = new QPushButton(QStringLiteral("&Adiciona >>"), classificacao);
    B_adiciona->setObjectName(QStringLiteral("B_adiciona"));
    B_Remove = new QPushButton(QStringLiteral("<< &Remove"), classificacao);
    B_Remove->setObjectName(QStringLiteral("B_Remove"));
    ckDesc = new QCheckBox(QStringLiteral("Decrescente"), classificacao);
    ckDesc->setObjectName(QStringLiteral("ckDesc"));
    lk->addWidget(new QLabel(QStringLiteral("Campos disponíveis")), 0, 0);
    lk->addWidget(ListFieldOrder, 1, 0, 3, 1);
    lk->addWidget(B_adiciona, 1, 1);
    lk->addWidget(B_Remove, 2, 1);
    lk->addWidget(ckDesc, 3, 1);
    lk->addWidget(new QLabel(QStringLiteral("Classificar por")), 0, 2);
    lk->addWidget(ListFieldOrderSelect, 1, 2, 3, 1);
    PageControl1->addTab(classificacao, QStringLiteral("Classificação"));

    ui::bindClick(B_OK, this, &TF_FiltroGlobal::B_OKClick);
    ui::bindClick(B_Cancela, this, &TF_FiltroGlobal::B_CancelaClick);
    ui::bindClick(B_adiciona, this, &TF_FiltroGlobal::B_adicionaClick);
    ui::bindClick(B_Remove, this, &TF_FiltroGlobal::B_RemoveClick);
    // Double clicks go through the buttons, so both ways share one handler.
    ui::connect(ListFieldOrder, &QListWidget::itemDoubleClicked, this, [this] { ui::performClick(B_adiciona); });
    ui::connect(ListFieldOrderSelect, &QListWidget::itemDoubleClicked, this, [this] { ui::performClick(B_Remove); });
    ui::bindClick(SpeedButton[1], this, [this] { MemoWhere->clear(); });
    // StrWhere is the criterion as it stood when Filtro was called, not the last one accepted.
    ui::bindClick(SpeedButton[2], this, [this] { MemoWhere->setPlainText(StrWhere); });
    struct Comp { int n; const char* titulo; const char* op; };
    static const Comp comparacoes[] = {{3, "Valor igual a", "="},    {6, "Diferente de", "<>"},
                                       {14, "Menor que", "<"},       {16, "Maior que", ">"},
                                       {13, "Menor ou igual a", "<="}, {15, "Maior ou igual a", ">="}};
    for (const Comp& c : comparacoes) {
        const QString titulo = QString::fromUtf8(c.titulo), op = QString::fromUtf8(c.op);
        // The title and the operator are captured by value, as the loop's locals are gone by the
        // time of the click.
        ui::bindClick(SpeedButton[c.n], this, [this, titulo, op] { Comparacao(titulo, op); });
    }
    // The arguments 1, 2 and 3 select starts with, contains and ends with in ExpressaoLike. They
    // are not button numbers.
    ui::bindClick(SpeedButton[7], this, [this] { Acrescenta(ExpressaoLike(1)); });
    ui::bindClick(SpeedButton[11], this, [this] { Acrescenta(ExpressaoLike(2)); });
    ui::bindClick(SpeedButton[10], this, [this] { Acrescenta(ExpressaoLike(3)); });
    ui::bindClick(SpeedButton[12], this, [this] { Periodo(); });
    // The blanks around the word keep it apart from the text before and after it.
    ui::bindClick(SpeedButton[9], this, [this] { Acrescenta(QStringLiteral(" AND ")); });
    ui::bindClick(SpeedButton[8], this, [this] { Acrescenta(QStringLiteral(" OR ")); });
    ui::bindClick(SpeedButton[4], this, [this] { Acrescenta(QStringLiteral(" ( ")); });
    ui::bindClick(SpeedButton[5], this, [this] { Acrescenta(QStringLiteral(" ) ")); });
}

// A list can have a current item that is not selected, so both are asked. An empty string means no
// field, and the callers test for that.
QString TF_FiltroGlobal::CampoSelecionado() const {
    const QListWidgetItem* item = ListFieldWhere->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

// Reads the names back from the list widget, so it is meaningful only after Filtro has filled it;
// before that ExecutaOK would refuse every field name.
QStringList TF_FiltroGlobal::Campos() const {
    QStringList campos;
    for (int i = 0; i < ListFieldWhere->count(); ++i) campos << ListFieldWhere->item(i)->text();
    return campos;
}

// Adds at the end of the text, not at the cursor. An empty piece changes nothing, so callers can
// pass on a cancelled or refused expression as it is.
void TF_FiltroGlobal::Acrescenta(const QString& texto) {
    if (!texto.isEmpty()) MemoWhere->setPlainText(MemoWhere->toPlainText() + texto);
}

QString TF_FiltroGlobal::OrdemCommaText() const {
    QStringList itens;
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i) itens << ListFieldOrderSelect->item(i)->text();
    return CommaText(itens);
}

// Touches only the chosen fields. Filtro afterwards leaves them out of the available ones, so this
// has to be called before it.
void TF_FiltroGlobal::SetOrdemCommaText(const QString& texto) {
    ListFieldOrderSelect->clear();
    ListFieldOrderSelect->addItems(LeCommaText(texto));
}

// Returns the new SQL when the criterion is accepted, otherwise the query's present text, so the
// caller can use the answer in both cases. With Oculto no window is shown and the controls are
// taken as they are, though an error message can still appear. MainTable must stay alive while the
// dialog is used, because FormataValor looks up field types in it.
QString TF_FiltroGlobal::Filtro(db::Query& MainTable, bool Oculto) {
    MTable = &MainTable;
    // The parameters are copied because the trial runs on Query1, a separate query that must get
    // the same values.
    ParametersValues.clear();
    ParametersCount = MainTable.paramCount();
    for (const db::Parameter& p : MainTable.params())
        ParametersValues.append(db::Param{p.name(), p.value(), p.dataType()});

    QStringList campos;
    for (const db::Field* f : MainTable.fields()) campos << f->fieldName();
    ListFieldWhere->clear();
    ListFieldWhere->addItems(campos);
    QStringList escolhidos;
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i) escolhidos << ListFieldOrderSelect->item(i)->text();
    ListFieldOrder->clear();
    // A field already chosen, with or without " desc", is not offered again, so it cannot be
    // sorted by twice.
    for (const QString& campo : campos)
        if (!escolhidos.contains(campo) && !escolhidos.contains(campo + QStringLiteral(" desc"))) ListFieldOrder->addItem(campo);
    StrWhere = MemoWhere->toPlainText();

    const QString atual = MainTable.sql().text();
    if (Oculto) return ExecutaOK() ? ResultCommand : atual;
    return showModal() == ui::mrOk ? ResultCommand : atual;
}

void TF_FiltroGlobal::B_OKClick(QObject*) {
    if (ExecutaOK()) setModalResult(ui::mrOk);
}

void TF_FiltroGlobal::B_CancelaClick(QObject*) { setModalResult(ui::mrCancel); }

// Works in three steps: check the text, build the condition and the order, try the statement on
// Query1. A failure in the check or in the trial shows a message and returns false, which keeps
// the dialog open when it came from B_OKClick. ResultCommand is written only at the end, so a
// failed attempt leaves the previous value in it.
bool TF_FiltroGlobal::ExecutaOK() {
    const QString memo = MemoWhere->toPlainText();
    const QString extra = CONDICAO_EXTRA.trimmed().isEmpty() ? QString() : CONDICAO_EXTRA;
    // The typed criterion reaches the SQL only when it is made of the list's
    // fields, literals and the fixed operators.
    QStringList ordem;
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i) ordem << ListFieldOrderSelect->item(i)->text();
    // The order is checked only if the criterion passed, so the user sees one message at a time.
    QString erro = ValidaCriterio(memo, Campos());
    if (erro.isEmpty()) erro = validaOrdem(ordem, Campos());
    if (!erro.isEmpty()) {
        ui::Dialogs::messageDlg(kErroFiltro + erro, ui::mtError, ui::mbOK);
        return false;
    }

    // Each part gets its own parentheses because AND binds tighter than OR. With the memo A = 1 OR
    // B = 2 and an extra condition C = 3 the result is (A = 1 OR B = 2) AND (C = 3); without them
    // C = 3 would apply to B = 2 alone.
    QString condicao;
    const bool temMemo = !memo.trimmed().isEmpty();
    if (!extra.isEmpty() && temMemo)
        condicao = QStringLiteral("(") + memo + QStringLiteral(") AND (") + extra + QStringLiteral(")");
    else if (temMemo)
        condicao = QStringLiteral("(") + memo + QStringLiteral(")");
    else if (!extra.isEmpty())
        condicao = QStringLiteral("(") + extra + QStringLiteral(")");
    const QString ordenacao = ordem.isEmpty() ? QString() : FormataOrdenacao(CommaText(ordem).trimmed());

    // As a subquery the list's SQL keeps its own WHERE and joins untouched, and the criterion can
    // name the columns as the list shows them. SQL_MAINTABLE must therefore be a statement that
    // can stand inside parentheses.
    const QString base = QStringLiteral("SELECT * FROM ( ") + SQL_MAINTABLE + QStringLiteral(") X");
    const QString clausulaOrdem = ordenacao.isEmpty() ? QString() : QStringLiteral("/* Clausula ORDER BY */ order by ") + ordenacao;
    // The trial has the same text plus a condition that is never true: (A = 1) becomes where (A =
    // 1) and 1 = 0. The database checks names, types and the ORDER BY but returns no rows.
    const QString teste = base +
                          (condicao.isEmpty() ? QStringLiteral(" where 1 = 0")
                                              : QStringLiteral(" where ") + condicao.trimmed() + QStringLiteral(" and 1 = 0")) +
                          clausulaOrdem;
    // Must stay the same as the trial apart from 1 = 0, or the trial would prove nothing about it.
    const QString resultado = base + (condicao.isEmpty() ? QString() : QStringLiteral(" where ") + condicao.trimmed()) + clausulaOrdem;

    try {
        Query1.close();
        Query1.sql().setText(teste);
        // Values are matched by name, not by position. A parameter that does not occur in the
        // trial's text is passed over.
        for (const db::Param& p : ParametersValues) {
            db::Parameter* parametro = Query1.findParam(p.name);
            if (!parametro) continue;
            parametro->setValue(p.value);
            parametro->setDataType(p.type);
        }
        Query1.open();
        Query1.close();
    } catch (const std::exception& e) {
        // The query is closed on this path too, so the next attempt can set a new text.
        Query1.close();
        ui::Dialogs::messageDlg(kErroFiltro + TraduzMensagemErro(QString::fromUtf8(e.what())), ui::mtError, ui::mbOK);
        return false;
    }
    ResultCommand = resultado;
    return true;
}

// When it returns nullopt the user has already been told why, so callers simply stop. Text is
// quoted, a date becomes a TO_DATE call and a number is trimmed: for a text field 12 gives '12',
// for a numeric one 12.
std::optional<QString> TF_FiltroGlobal::FormataValor(const QString& valor) {
    const db::Field* campo = MTable ? MTable->findField(CampoSelecionado()) : nullptr;
    switch (ClasseDoCampo(campo)) {
    case ClasseCampo::Texto:
        return LiteralTexto(valor);
    case ClasseCampo::Data:
        if (const auto data = LeDataFiltro(valor)) return LiteralData(*data);
        ui::Dialogs::messageDlg(QStringLiteral("Data Inválida!\n\rEstilo válido : DD/MM/AAAA"), ui::mtError, ui::mbOK);
        return std::nullopt;
    case ClasseCampo::Numero:
        // A number goes into the text as written, so it must be nothing but a number.
        if (NumeroFiltroValido(valor)) return valor.trimmed();
        ui::Dialogs::messageDlg(QStringLiteral("Valor numérico inválido!\n\rEstilo válido : 1234.56"), ui::mtError, ui::mbOK);
        return std::nullopt;
    }
    return std::nullopt;
}

// Builds one comparison with a leading blank: field NOME, operator = and the value Ana give "NOME"
// = 'Ana'. It returns an empty string when no field is selected, no value was given or the value
// does not suit the field.
QString TF_FiltroGlobal::Expressao(const QString& titulo, const QString& operador) {
    const QString valor = ui::Dialogs::inputBox(titulo, QString(), QString());
    const QString campo = CampoSelecionado();
    if (campo.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Selecione um campo disponível!"), ui::mtError, ui::mbOK);
        return {};
    }
    if (valor.isEmpty()) return {};
    const auto formatado = FormataValor(valor);
    if (!formatado) return {};
    return QStringLiteral(" \"") + campo + QStringLiteral("\" ") + operador.trimmed() + QLatin1Char(' ') + *formatado;
}

void TF_FiltroGlobal::Comparacao(const QString& titulo, const QString& operador) { Acrescenta(Expressao(titulo, operador)); }

// Throws when no field is selected, before asking for a value. The pattern is written as text
// whatever the type of the field. With option 2 and the value sil on NOME it gives "NOME" like
// '%sil%'; a % typed by the user stays a wildcard.
QString TF_FiltroGlobal::ExpressaoLike(int opcao) {
    const QString campo = CampoSelecionado();
    if (campo.isEmpty()) throw Exception(QStringLiteral("Nenhum campo foi selecionado !"));
    static const QString titulos[] = {QStringLiteral("Iniciado por"), QStringLiteral("Contendo"), QStringLiteral("Finalizado por")};
    // Must come before titulos is indexed with opcao - 1, which is valid only for 1 to 3.
    if (opcao < 1 || opcao > 3) return {};
    const QString valor = ui::Dialogs::inputBox(titulos[opcao - 1], QString(), QString()).trimmed();
    if (valor.isEmpty()) return {};
    const QString padrao = opcao == 1 ? valor + QLatin1Char('%')
                         : opcao == 2 ? QLatin1Char('%') + valor + QLatin1Char('%')
                                      : QLatin1Char('%') + valor;
    // The pattern is a literal like any other text: its quotes are doubled.
    return QStringLiteral(" \"") + campo + QStringLiteral("\" like ") + LiteralTexto(padrao);
}

// Both ends are formatted for the same field, and refusing either leaves the memo as it was.
// BETWEEN includes both ends: 1 and 5 on a numeric field QTD give "QTD" BETWEEN 1 AND 5.
void TF_FiltroGlobal::Periodo() {
    const QString campo = CampoSelecionado();
    if (campo.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Selecione um campo disponível!"), ui::mtError, ui::mbOK);
        return;
    }
    const auto inicial = FormataValor(ui::Dialogs::inputBox(QStringLiteral("Valor Inicial"), QString(), QString()));
    if (!inicial) return;
    const auto final_ = FormataValor(ui::Dialogs::inputBox(QStringLiteral("Valor Final"), QString(), QString()));
    if (!final_) return;
    Acrescenta(QStringLiteral(" \"") + campo + QStringLiteral("\" BETWEEN ") + *inicial + QStringLiteral(" AND ") + *final_);
}

void TF_FiltroGlobal::B_adicionaClick(QObject*) {
    QListWidgetItem* item = ListFieldOrder->currentItem();
    if (!item || !item->isSelected()) return;
    const QString nome = item->text();
    // takeItem hands the item over to the caller, who must delete it; the name is copied first
    // because it goes with the item.
    delete ListFieldOrder->takeItem(ListFieldOrder->row(item));
    // Added at the end, so it becomes the least significant sort key.
    ListFieldOrderSelect->addItem(ckDesc->isChecked() ? nome + QStringLiteral(" desc") : nome);
}

void TF_FiltroGlobal::B_RemoveClick(QObject*) {
    QListWidgetItem* item = ListFieldOrderSelect->currentItem();
    if (!item || !item->isSelected()) return;
    QString nome = item->text();
    // Takes off the suffix that B_adicionaClick wrote, so the field goes back under the name
    // Campos knows.
    if (nome.endsWith(QLatin1String(" desc"))) nome.chop(5);
    delete ListFieldOrderSelect->takeItem(ListFieldOrderSelect->row(item));
    ListFieldOrder->addItem(nome);
}

// Runs one filter round from a request to an answer, with a dialog that lives only for this call.
// The texts must be set before Filtro, which reads them, and the answers collected after it.
// Criterio and Ordem are taken from the controls even after a cancel, so they can differ from what
// SQL contains.
RespostaFiltroGlobal ExecutaFiltroGlobal(db::Query& tabela, const PedidoFiltroGlobal& pedido, QWidget* owner) {
    TF_FiltroGlobal dialogo(owner);
    dialogo.SQL_MAINTABLE = pedido.SQL_MAINTABLE;
    dialogo.CONDICAO_EXTRA = pedido.CONDICAO_EXTRA;
    dialogo.MemoWhere->setPlainText(pedido.Criterio);
    dialogo.SetOrdemCommaText(pedido.Ordem);
    RespostaFiltroGlobal resposta;
    resposta.SQL = dialogo.Filtro(tabela, pedido.Oculto);
    resposta.Parametros = dialogo.ParametersValues;
    resposta.Criterio = dialogo.MemoWhere->toPlainText();
    resposta.Ordem = dialogo.OrdemCommaText();
    resposta.CONDICAO_EXTRA = dialogo.CONDICAO_EXTRA;
    return resposta;
}

} // namespace zelta
