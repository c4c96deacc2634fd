/*
 * Creates, changes and deletes the payable titles of an entry note by driving the title list and
 * detail windows from code, and holds the due-date, cost-split and button rules around them. Each
 * window operation builds a `ListaTitulos`, which opens the list on one key, publishes it in the
 * global `F_Titulo_Pagar` and frees it when the scope ends. The detail is reached through
 * `detalhe()`, which locks it against starting further titles before it is used.
 * `DataPrimeiroVencimento` returns its date in the text format that `GeraTituloPelaJanela` parses
 * from `sugestao`. The cost-split check refuses by aborting the caller's action, after telling the
 * clerk which items differ.
 */
#include "incoming/detail/TitulosPagarNota.h"

#include "incoming/detail/RateioNotaEntrada.h"

#include "frame/C_DetailGridBase.h"
#include "frame/U_ZELTA.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>
#include <QWidget>
#include <algorithm>

namespace zelta::detalhe_entrada {

namespace {

// The literals carry accented Portuguese text, so they must be decoded as UTF-8; a Latin-1
// conversion would garble the messages.
QString S(const char* texto) { return QString::fromUtf8(texto); }

void executa(const QString& sql, const db::Query::Binds& binds) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.execSql();
}

// The title number comes from a database procedure: the company's `COMPLEMENTO_TITULO` setting is
// read first and handed over together with the note and the complement, and the answer comes back
// in the out parameter.
QVariant numeroTitulo(const QVariant& nota, const QVariant& empresa, const QVariant& complemento) {
    const QVariant parametro = db::Query::scalar(
        S("Select /*PRG #1754*/ COMPLEMENTO_TITULO FROM ZELTA_MAT.PARAMETRO_MATERIAIS where CODIGO_EMPRESA = :EMPRESA"),
        {{S("EMPRESA"), empresa}});
    db::Query numero(DataBaseName());
    numero.sql().setText(
        S("BEGIN ZELTA_FIN.COMPLEMENTO_TITULO(:P_SEQUENCIAL_NOTA_ENTRADA, :P_COMPLEMENTO_TITULO, "
          ":P_NUMERO_COMPLEMENTO, :P_COMPLEMENTO_TITULO_NUMERO); END;"));
    numero.paramByName(S("P_SEQUENCIAL_NOTA_ENTRADA")).setValue(nota);
    numero.paramByName(S("P_COMPLEMENTO_TITULO")).setValue(parametro);
    numero.paramByName(S("P_NUMERO_COMPLEMENTO")).setValue(complemento);
    // The direction has to be declared before `execSql`, since the value is read from this same
    // parameter afterwards.
    numero.paramByName(S("P_COMPLEMENTO_TITULO_NUMERO")).setDirection(db::ParamDirection::Out);
    numero.execSql();
    return numero.paramByName(S("P_COMPLEMENTO_TITULO_NUMERO")).value();
}

} // namespace

// The window is created without an owner, so the destructor has to free it. The query is closed,
// given its parameters and opened again; the three state flags are all passed as "S", so the list
// is asked for the title whichever of these states it is in. The user goes along as well, which is
// why a caller may get an empty list for an existing title.
ListaTitulos::ListaTitulos(const QVariant& chave) : lista_(new TF_Titulo_Pagar(nullptr)) {
    F_Titulo_Pagar = lista_;
    lista_->Q_Empresa.open();
    db::Query& q = lista_->Q_TituloPagar;
    q.close();
    q.paramByName(S("CHAVE")).setValue(chave);
    q.paramByName(S("EMPRESA")).setAsInteger(0);
    q.paramByName(S("USUARIO")).setAsString(UsuarioAtual());
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.paramByName(QString::fromLatin1(p)).setAsString(S("S"));
    q.open();
}

// The global is cleared only while it still points at this list, so another list published
// meanwhile is left alone. It is cleared before the window is freed, so it never points at a dead
// one.
ListaTitulos::~ListaTitulos() {
    if (F_Titulo_Pagar == lista_) F_Titulo_Pagar = nullptr;
    lista_->free();
}

// Closes every route to a new title in the detail: the button, the menu entry and its shortcut.
// The origin choice is locked too. Calling it again just sets the same state, so callers may use
// it each time they need the detail.
TF_Titulo_Pagar_Detalhe& ListaTitulos::detalhe() const {
    TF_Titulo_Pagar_Detalhe& d = *lista_->F_Titulo_Pagar_Detalhe;
    d.AtivaOuDesativa = true;
    d.SemNovo = true;
    d.B_Novo->setVisible(false);
    d.Novo1->setVisible(false);
    d.Novo1->setEnabled(false);
    d.Novo1->setShortcut(QKeySequence());
    d.RG_Origem->setEnabled(false);
    return d;
}

// Returns the key of the title, or 0 when none was stored. `insereData` is an output: "S" when a
// suggested date came in, even if that date loses against the minimum, and empty otherwise.
double GeraTituloPelaJanela(const TTituloPelaJanela& p, QString& insereData) {
    ListaTitulos lista(1);
    lista->titulo = true;
    db::Query& t = lista->Q_TituloPagar;
    t.insert();
    // The key is read right after `insert()`, so the insert itself must have filled it. It is kept
    // in a local because the query is later closed and reopened on it.
    const double titulo = t.fieldByName(S("SEQUENCIAL_TITULO_PAGAR")).asFloat();
    const auto campo = [&t](const char* nome) -> db::Field& { return t.fieldByName(nome); };
    campo("SEQUENCIAL_NOTA_ENTRADA").setValue(p.nota);
    campo("CODIGO_EMPRESA").setValue(p.empresa);
    campo("CODIGO_EMPRESA_LOCAL").setValue(p.empresaLocal);

    // At least the company's minimum days after the entry; a later suggestion of the terms wins.
    const int diasMinimos =
        db::Query::scalar(S("SELECT /*PRG #1754*/ NVL(DIAS_MINIMO_VENCIMENTO, 0) FROM ZELTA_FIN.PARAMETROS "
                            "WHERE CODIGO_EMPRESA = :EMPRESA"),
                          {{S("EMPRESA"), p.empresa}}, 0)
            .toInt();
    // With an entry on 10 March and 5 minimum days the date is 15 March; a suggestion of 12/03
    // changes nothing, one of 20/03 moves it to the 20th.
    QDate vencimento = diasMinimos > 0 ? p.entrada.addDays(diasMinimos) : p.entrada;
    if (!p.sugestao.isEmpty()) {
        insereData = S("S");
        QDate sugerida = QDate::fromString(p.sugestao, S("dd/MM/yyyy"));
        // A suggestion that does not parse counts as today, and still has to be later than the
        // minimum date to win.
        if (!sugerida.isValid()) sugerida = QDate::currentDate();
        if (sugerida > vencimento) vencimento = sugerida;
    } else {
        insereData.clear();
    }

    const QDateTime dia(vencimento, QTime(0, 0));
    campo("CODIGO_FORNECEDOR").setValue(p.fornecedor);
    campo("DATA_EMISSAO").setValue(p.dataEntrada);
    // The original and the current due date start out equal.
    campo("DATA_VENCIMENTO_ORIGINAL").setAsDateTime(dia);
    campo("DATA_VENCIMENTO").setAsDateTime(dia);
    campo("ORIGEM").setAsString(S("M"));
    campo("VALOR").setAsDecimal(p.valor);
    campo("NUMERO_TITULO_BANCO").setAsString(S("."));
    campo("CODIGO_EMPENHO").setValue(p.empenho);
    campo("CODIGO_INDICE").setValue(p.codigoIndice);
    if (p.valorDesconto > 0) {
        // The rate is what is stored, although the computed value decides whether there is a discount.
        campo("DESCONTO").setAsDecimal(p.taxaDesconto);
        // The discount date is the due date, but never before the server's today: a title due on 5
        // May and generated on 8 May gets 8 May.
        campo("DATA_DESCONTO").setAsDateTime(QDateTime(std::max(vencimento, DataHoraServidor().date()), QTime(0, 0)));
        campo("TIPO_DESCONTO").setAsString(S("P"));
        if (db::Field* f = t.findField(S("DESC_TIPO_DESCONTO"))) f->setAsString(S("%"));
    }
    if (db::Field* f = t.findField(S("DESCRICAO_INDICE"))) f->setValue(p.descricaoIndice);
    campo("NUMERO_TITULO").setValue(numeroTitulo(p.nota, p.empresa, p.numeroComplemento));
    if (db::Field* f = t.findField(S("RAZAO_SOCIAL_FORNECEDOR")))
        f->setValue(
            BuscaValor(S("ZELTA_MAT.Fornecedor"), S("Razao_Social"), S("Codigo_Fornecedor"), QString(), p.fornecedor));

    // With this setting at 1 the title is stored first and the window then edits it; otherwise the
    // window opens on the row still being inserted.
    if (LeConfiguracao(S("INSERE_TITULO_AUTOMATICO_NF")).toInt() == 1) {
        // A title without a positive value is dropped before anything is written, and the window
        // does not open.
        if (campo("VALOR").asDecimal() <= 0) {
            t.cancel();
            return 0;
        }
        // Stored before the window opens: it stays even when the clerk leaves without saving.
        ExecutaNaTransacao(*db::Database::find(DataBaseName()), [&t, &p] {
            // The row must reach the database before the check runs, so that the note's titles are
            // measured with this one included.
            t.post();
            t.applyUpdates();
            RecusaTitulosAcimaDaNota(p.nota, DataBaseName());
        });
        // The list was opened on another key, so it is reopened on the new title, and `edit()`
        // puts the stored row in the state the window works on.
        t.close();
        t.paramByName(S("CHAVE")).setValue(titulo);
        t.open();
        t.edit();
        const QVariant custo = LeConfiguracao(S("DATA_SISTEMA_CUSTO_NE"));
        // The cost line is written only for notes entered on or after the configured date, and
        // only with a positive total, which is the divisor in the statement. The statement reads
        // the title back from its table, so it must follow the transaction above. An order of 1000
        // at index 1, in a note of 2000, gives a title of 500 a cost of 1000 / 2000 * 500 =
        // 250.00. An index value of zero or null counts as 1.
        if (!custo.isNull() && p.entrada.isValid() && custo.toDate() <= p.entrada && p.totalNota > 0)
            executa(
                S(R"(INSERT /*PRG #1754*/ INTO ZELTA_FIN.CUSTO_TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR)
SELECT /*+RULE*/ TI.SEQUENCIAL_TITULO_PAGAR, E.CODIGO_OBJETO_CUSTO, OC.CODIGO_EMPENHO,
       ROUND(((OC.VALOR_TOTAL * NVL(DECODE(ZELTA_FIN.VALOR_INDICE(ID.CODIGO_INDICE, NF.DATA_EMISSAO), 0, 1,
                                           ZELTA_FIN.VALOR_INDICE(ID.CODIGO_INDICE, NF.DATA_EMISSAO)), 1)) / :VALOR_TOTAL) * TI.VALOR, 2)
  FROM ZELTA_FIN.TITULO_PAGAR TI, ZELTA_MAT.NOTA_ENTRADA NF, ZELTA_FIN.INDICE ID, ZELTA_MAT.ORDEM_COMPRA OC,
       ZELTA_MAT.ORDEM_COMPRA_ENTREGUE OE, ZELTA_FIS.EMPRESA E
 WHERE TI.SEQUENCIAL_TITULO_PAGAR = :TITULO AND NF.SEQUENCIAL_NOTA_ENTRADA = TI.SEQUENCIAL_NOTA_ENTRADA
   AND ID.CODIGO_INDICE = NF.CODIGO_INDICE AND OE.SEQUENCIAL_NOTA_ENTRADA = NF.SEQUENCIAL_NOTA_ENTRADA
   AND OC.ANO_ORDEM_COMPRA = OE.ANO_ORDEM_COMPRA AND OC.NUMERO_ORDEM_COMPRA = OE.NUMERO_ORDEM_COMPRA
   AND E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA AND E.CODIGO_OBJETO_CUSTO IS NOT NULL AND OC.CODIGO_EMPENHO IS NOT NULL
   AND ROWNUM = 1)"),
                {{S("VALOR_TOTAL"), p.totalNota.toVariant()}, {S("TITULO"), titulo}});
    }

    // The detail's own save measures the note's titles inside its transaction.
    lista.detalhe().showModal();
    // The database decides whether the title exists, not how the window was closed. A title stored
    // in advance therefore returns its key even when the clerk leaves without saving.
    const bool gravado =
        db::Query::scalar(
            S("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO"),
            {{S("TITULO"), titulo}}, 0)
            .toInt() > 0;
    return gravado ? titulo : 0;
}

// `fechada` is a callback asked only after the title was found, just before the window opens.
void ModificaTituloNota(const QVariant& titulo, const std::function<bool()>& fechada) {
    ListaTitulos lista(titulo);
    // The list only returns the title when the user may see it.
    if (lista->Q_TituloPagar.isEmpty()) {
        ui::Dialogs::messageDlg(S("Usuário não possui direitos para alterar este vencimento !"), ui::mtInformation,
                                ui::mbOK);
        return;
    }
    // The closed flag has to be on the detail before the list's own edit handler runs, as that
    // handler takes over from here.
    lista.detalhe().v_nota_entrada_fechado = fechada();
    lista->B_AlteraClick(lista->B_Altera);
}

// The inner block frees the list before the tax titles are recalculated, and the recalculation
// runs even when the user had no right to delete. A null `tributacao` is passed as 0. The PL/SQL
// block commits by itself, so calling this inside an open transaction on the same connection would
// commit that work too.
void ExcluiTituloNota(const QVariant& titulo, const QVariant& tributacao, const QVariant& nota,
                      const QVariant& empresa) {
    {
        ListaTitulos lista(titulo);
        if (lista->Q_TituloPagar.isEmpty()) {
            ui::Dialogs::messageDlg(S("Usuário não possui direitos para excluir este vencimento !"), ui::mtInformation,
                                    ui::mbOK);
        } else {
            // The origin mark is set on the list before the deletion starts.
            lista->v_origem = S("O");
            lista.detalhe().ExcluiRegistro(lista->Q_TituloPagar);
        }
    }
    // The withheld-tax titles follow the payment dates of what is left.
    executa(S("BEGIN "
              "zelta_fin.pkg_titulo_pagar.atualizaimpostotitulodatapgto(:p_sequencial_nota_entrada,:p_seq_tributacao_"
              "entrada,"
              ":p_codigo_empresa) ;  COMMIT; END;"),
            {{S("p_sequencial_nota_entrada"), nota},
             {S("p_seq_tributacao_entrada"), tributacao.isNull() ? QVariant(0) : tributacao},
             {S("p_codigo_empresa"), empresa}});
}

// Gives the first due date as dd/MM/yyyy, or an empty text when there is no issue date or no term
// to count from. `chave` and `empresa` matter only for purchase orders; the sales branch takes its
// orders from `CLAUSULA_IN` under key 70, which must be filled beforehand.
QString DataPrimeiroVencimento(bool ordemCompra, const QVariant& chave, const QDate& emissao, const QVariant& empresa) {
    if (!emissao.isValid()) return QString();
    const QString formato = QStringLiteral("dd/MM/yyyy");
    if (ordemCompra) {
        db::Query planos(DataBaseName());
        planos.open(
            QStringLiteral(
                "SELECT /*PRG #1754*/ NVL(PC.DIAS, 0) DIAS "
                "  FROM ZELTA_MAT.PAGAMENTO_COMPRA PC, ZELTA_MAT.ORDEM_COMPRA OC, "
                "       ZELTA_MAT.ORDEM_COMPRA_ENTREGUE OE, ZELTA_MAT.FORMA_PAGAMENTO FP "
                " WHERE OC.ANO_ORDEM_COMPRA = PC.ANO_ORDEM_COMPRA AND OC.NUMERO_ORDEM_COMPRA = PC.NUMERO_ORDEM_COMPRA "
                "   AND OE.ANO_ORDEM_COMPRA = OC.ANO_ORDEM_COMPRA AND OE.NUMERO_ORDEM_COMPRA = OC.NUMERO_ORDEM_COMPRA "
                "   AND FP.ID_FORMA_PAGAMENTO = PC.ID_FORMA_PAGAMENTO "
                "   AND OE.SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                " ORDER BY NVL(PC.DIAS, 0), PC.ANO_ORDEM_COMPRA, PC.NUMERO_ORDEM_COMPRA, PC.SEQUENCIA"),
            {{QStringLiteral("NOTA"), chave}});
        // The terms come sorted by days, so the first one that does not fall before the issue date
        // is the earliest usable. Terms of -2, 15 and 30 days on a note issued on 1 June give
        // 16/06.
        for (planos.first(); !planos.eof(); planos.next()) {
            const QDate data = emissao.addDays(planos.fieldByName("DIAS").asInteger());
            if (data >= emissao) return data.toString(formato);
        }
        // Without a usable term the company's minimum days decide; a minimum of 0 means no
        // suggestion at all.
        const int minimo =
            db::Query::scalar(
                QStringLiteral("SELECT /*PRG #1754*/ NVL(DIAS_MINIMO_VENCIMENTO, 0) FROM ZELTA_FIN.PARAMETROS "
                               "WHERE CODIGO_EMPRESA = :EMPRESA"),
                {{QStringLiteral("EMPRESA"), empresa}}, 0)
                .toInt();
        return minimo > 0 ? emissao.addDays(minimo).toString(formato) : QString();
    }
    // Sorted by days, so the value taken is that of the shortest instalment among the selected
    // orders.
    const QVariant dias = db::Query::scalar(QStringLiteral(
        "SELECT /*PRG #1754*/ PC.QUANTIDADE_DIAS FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.CONDICAO_PAGAMENTO C, "
        "       ZELTA_VEN.PARCELA_CONDICAO PC "
        " WHERE P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 70) "
        "   AND C.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO "
        "   AND PC.SEQUENCIAL_CONDICAO_PAGAMENTO = C.SEQUENCIAL_CONDICAO_PAGAMENTO "
        " ORDER BY PC.QUANTIDADE_DIAS"));
    return dias.isNull() ? QString() : emissao.addDays(dias.toInt()).toString(formato);
}

// Compares each item's net value with the sum of its stored cost lines and aborts when any item
// differs. All items are checked when the category splits cost by item, otherwise only those of
// direct application.
void VerificaDivergenciaRateioItens(db::Query& itens, const db::DataSet& nota, const QString& banco) {
    // A column the dataset does not have counts as zero, so notes and items of different layouts
    // can pass through here.
    const auto valor = [](const db::DataSet& ds, const char* nome) {
        const db::Field* f = ds.findField(QString::fromLatin1(nome));
        return f ? f->asDecimal() : core::Decimal();
    };
    const bool porItem =
        db::Query::scalar(S("SELECT /*PRG #1754*/ NVL(OBJETO_CUSTO_ITEM_NOTA_ENTRADA, 0) FROM "
                            "ZELTA_MAT.CATEGORIA_NOTA_ENTRADA WHERE CODIGO_CATEGORIA = :C"),
                          {{S("C"), nota.fieldByName(S("SEQUENCIAL_CATEGORIA_ENTRADA")).value()}}, 0, banco)
            .toInt() == 1;
    // The discount counts only when the note's goods and services carry it.
    const bool comDesconto =
        valor(nota, "DESCONTOS") > 0 && valor(nota, "TOTAL_PRODUTOS") + valor(nota, "VALOR_SERVICO") > 0;
    QStringList divergentes;
    {
        // The loop moves the cursor of a dataset that controls may be showing. The guard puts it
        // back on the first row and re-enables the controls even if a query throws halfway.
        itens.disableControls();
        const auto volta = qScopeGuard([&itens] {
            itens.first();
            itens.enableControls();
        });
        for (itens.first(); !itens.eof(); itens.next()) {
            if (!porItem && itens.fieldByName(S("APLICACAO_DIRETA")).asInteger() != 1) continue;
            // An item of 100 with a note discount of 10, freight of 5 and expenses of 2 must have
            // cost lines adding up to 97.
            core::Decimal item = valor(itens, "VALOR_TOTAL");
            if (comDesconto) item -= valor(itens, "DESCONTO_NOTA");
            item += valor(itens, "VALOR_FRETE") + valor(itens, "DESPESAS_ACESSORIAS");
            // An item without value shows nothing, so lines never match it.
            const QString textoItem =
                valor(itens, "VALOR_TOTAL") != 0 ? ui::valueText(ui::ValueKind::Money, item) : QString();
            const core::Decimal rateado = core::Decimal::fromVariant(db::Query::scalar(
                S("SELECT /*PRG #1754*/ NVL(SUM(VALOR), 0) FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA "
                  "WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND CODIGO_MATERIAL = :M AND CODIGO_ALMOXARIFADO = :A"),
                {{S("N"), itens.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value()},
                 {S("M"), itens.fieldByName(S("CODIGO_MATERIAL")).value()},
                 {S("A"), itens.fieldByName(S("CODIGO_ALMOXARIFADO")).value()}},
                0, banco));
            // The two values are compared as formatted money, so a difference finer than the
            // format shows does not count as a divergence.
            if (textoItem != ui::valueText(ui::ValueKind::Money, rateado))
                divergentes << itens.fieldByName(S("CODIGO_MATERIAL")).asString();
        }
    }
    // The guard has already run at this point, so the controls are live again while the message is
    // on screen.
    if (divergentes.isEmpty()) return;
    ui::Dialogs::messageDlg(
        S("Existem os itens (") + divergentes.join(QLatin1Char(',')) +
            S(") com divergência de rateio de custo. Necessário ajustar antes de adicionar os títulos a pagar!"),
        ui::mtInformation, ui::mbOK);
    zelta::abort();
}

// An `obrigatorio` of 2 disables all three buttons and overrides the rest. Outside an expense
// contract the buttons keep the state the caller gave them; this never enables them there. Under
// such a contract only changing remains possible, and only with titles present and
// `creditoAtivoPermanente` at 0.
void ControlaBotoesTitulos(QWidget* incluir, QWidget* modificar, QWidget* excluir, int obrigatorio, int contratoDespesa,
                           bool temTitulos, int creditoAtivoPermanente) {
    if (obrigatorio == 2) {
        for (QWidget* b : {incluir, modificar, excluir}) b->setEnabled(false);
        return;
    }
    if (contratoDespesa != 1) return;
    incluir->setEnabled(false);
    excluir->setEnabled(false);
    modificar->setEnabled(temTitulos && creditoAtivoPermanente == 0);
}

} // namespace zelta::detalhe_entrada
