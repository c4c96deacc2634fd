// Closing a load and the rules of a saved load row: the closing button and
// "Fre&te" open the load-detail editor on the current load; the list's post
// events check what the editor saves.
#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_p.h"

#include "billing/U_Faturamento_DetalheRomaneio.h"
#include "frame/LibraryFrame.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Timer.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace zelta {

using namespace faturamento;

namespace {

// Freight is borne by the load unless the modality is 2 or 9.
bool ModalidadeComFrete(const db::DataSet& d) {
    // The result switches on the carrier, driver, weighing, delivery-sector and CT-e rules further
    // down, so a change here moves all of them together.
    const db::Field& m = d.fieldByName("CODIGO_MODALIDADE_FRETE");
    const qint64 modalidade = m.asInteger();
    return modalidade != 2 && modalidade != 9;
}

// Works on the trimmed text: null, an empty string and blanks alone all count as empty, while a
// value whose text is "0" counts as filled. Callers that must also reject zero test the number
// instead.
bool Vazio(const db::Field& f) { return f.isNull() || f.asString().trimmed().isEmpty(); }

// Compares the edited value with the one held before the edit. Two nulls are equal, a null against
// any value is a change, and otherwise the texts decide. The null test comes first because a null
// and an empty string have the same text.
bool Mudou(const db::Field& f) {
    const QVariant novo = f.value(), antigo = f.oldValue();
    return novo.isNull() != antigo.isNull() || (!novo.isNull() && novo.toString() != antigo.toString());
}

// Shows a refusal of the load rules, focuses the named control when it can
// take the focus, and ends the post silently.
[[noreturn]] void Recusa(const QString& mensagem, ui::MsgDlgType tipo, QWidget* foco = nullptr) {
    // The message is shown first and the focus moved afterwards, so the user lands on the control
    // once the box is closed. Since this never returns, code after a call can rely on the refused
    // condition being false.
    ui::Dialogs::messageDlg(mensagem, tipo, ui::mbOK);
    if (PodeReceberFoco(foco)) foco->setFocus();
    abort();
}

// Yields a single value. Callers counting rows use toInt, where a null result reads as 0; callers
// looking up a row test isNull.
QVariant Consulta(const QString& sql, db::Query::Binds binds) { return db::Query::scalar(sql, binds); }

} // namespace

// --- Closing ----------------------------------------------------------------------------

bool TF_Faturamento::RomaneioOrdemTransferenciaAbate(double sequencial_romaneio) {
    // A true result means the closing must stop, and the user has already been told why; the
    // caller adds no message of its own.
    const QVariant ordem = Consulta(QStringLiteral("SELECT /*PRG# 4405*/ COUNT(1) FROM ZELTA_PCP.ORDEM_TRANSFERENCIA "
                                                   " WHERE TRANSF_ROMANEIO = :ROMANEIO"),
                                    {{QStringLiteral("ROMANEIO"), sequencial_romaneio}});
    if (ordem.toInt() == 0) return false;
    ui::Dialogs::messageDlg(
        QStringLiteral("Operação Não Permitida, Romaneio Fechado Automaticamente através do processo Ordem de Transferência Abate"),
        ui::mtInformation, ui::mbOK);
    return true;
}

bool TF_Faturamento::cobrarFreteCliente(double sequencialRomaneio) {
    // MAX makes one charging order enough for the whole load: flags 0, null and 1 give 1, so the
    // answer is true. A load without orders gives null, which counts as not charged.
    const QVariant cobra = BuscaValor(QStringLiteral("ZELTA_VEN.PEDIDO"), QStringLiteral("MAX(NVL(COBRAR_FRETE_VENDA, 0))"),
                                      QStringLiteral("SEQUENCIAL_ROMANEIO"), QString(), sequencialRomaneio);
    return !cobra.isNull() && cobra.toDouble() > 0;
}

bool TF_Faturamento::RomaneioComItens(double romaneio) {
    // Items are counted under the master load. If load 12 has master 10, asking for 10 includes
    // the items of 12, while asking for 12 does not find them, because NVL turns its key into 10.
    // One positive quantity of the three is enough for an item to count.
    return Consulta(QStringLiteral("SELECT /*PRG# 4405*/ COUNT(1) FROM ZELTA_VEN.ROMANEIO RO, ZELTA_VEN.PEDIDO P, "
                                   "       ZELTA_VEN.ITEM_PEDIDO IP "
                                   " WHERE NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE, RO.SEQUENCIAL_ROMANEIO) = :ROMANEIO "
                                   "   AND P.SEQUENCIAL_ROMANEIO = RO.SEQUENCIAL_ROMANEIO "
                                   "   AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
                                   "   AND (IP.QUANTIDADE_PESO > 0 OR IP.QUANTIDADE_EXPEDIDO > 0 OR IP.QUANTIDADE_FATURAR > 0)"),
                    {{QStringLiteral("ROMANEIO"), romaneio}})
               .toInt() > 0;
}

// Closing works on exactly one selected load. The early returns come before the freight flag, the
// timer or the editor are touched, so a refused click leaves that state as it was.
void TF_Faturamento::b_fechamentoClick(QObject*) {
    const QList<RomaneioSelecionado> selecionados = RomaneiosSelecionados();
    if (selecionados.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Não foi selecionado um romaneio para realizar o Fechamento."), ui::mtWarning, ui::mbOK);
        return;
    }
    if (selecionados.size() > 1) {
        ui::Dialogs::messageDlg(QStringLiteral("É permitido selecionar apenas 1 romaneio para realizar o Fechamento ."),
                                ui::mtWarning, ui::mbOK);
        return;
    }
    const RomaneioSelecionado escolhido = selecionados.first();
    const double romaneio = escolhido.romaneio;
    // Stays false when the modality text is blank or not a whole number; the freight decision
    // below then treats the modality as 0.
    bool numero = false;
    const int modalidade = escolhido.modalidade.trimmed().toInt(&numero);
    // Makes the chosen load the current row, which matters because the editor is later handed the
    // dataset itself and not a load number. If the row is no longer in the list, the click ends
    // without a message.
    if (!Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio)) return;
    if (RomaneioOrdemTransferenciaAbate(romaneio)) return;

    // Applies when the billing form is "R" and the load ships from "L": one item with boarding
    // mode 'L' and EXPEDIDO = 0 is enough to stop the closing.
    if (forma_faturamento == QLatin1String("R") && escolhido.local_expedicao == QLatin1String("L")) {
        const QVariant pendentes = Consulta(
            QStringLiteral("SELECT /*PRG# 4405*/ COUNT(1) FROM ZELTA_VEN.PEDIDO p, ZELTA_VEN.ITEM_PEDIDO i "
                           " WHERE p.SEQUENCIAL_ROMANEIO = :ROMANEIO AND i.SEQUENCIAL_PEDIDO = p.SEQUENCIAL_PEDIDO "
                           "   AND i.EXPEDIDO = 0 AND i.modo_embarque = 'L'"),
            {{QStringLiteral("ROMANEIO"), romaneio}});
        if (pendentes.toInt() > 0) {
            ui::Dialogs::messageDlg(
                QStringLiteral("Existem itens com leitor que ainda não foram encerrados na expedição. Por favor, verifique! "),
                ui::mtError, ui::mbOK);
            return;
        }
    }

    // Cleared first so that a value left by an earlier click cannot leak into this one. With the
    // parameter at 1, modality 0 gives true, 3 depends on the orders of the load, and the others
    // stay false; with the parameter at another value the flag stays false.
    frete = false;
    if (Q_Parametros.active() && Q_Parametros.fieldByName("FECHAMENTO_FRETE_FATURAMENTO").asInteger() == 1) {
        const int m = numero ? modalidade : 0;
        if (m == 0) frete = true;
        else if (m == 3) frete = cobrarFreteCliente(romaneio);
    }
    // The timer stays off while the editor holds the current row. The guard turns to ReativaTimer
    // on every way out, including an exception from the editor.
    Timer1->setEnabled(false);
    const auto timer = qScopeGuard([this] { ReativaTimer(); });
    // Suspends the full load rules for the coming post: the seal, carrier, hook and weighing
    // checks all look at this flag. Q_RomaneioAfterPost sets it back to true after a post that
    // left the selection mark alone.
    if (frete) grava_romaneio = false;

    {
        // The shared pointer is also a signal: Q_RomaneioBeforePost applies the editor's rules
        // when it is not null. It must therefore be set before AlteraRegistro can post.
        F_Faturamento_Detalhe_Romaneio = NovoDetalheRomaneio();
        // Frees the editor at the end of this inner block, also when an exception passes through,
        // and so before the item count and button update below. The pointer is tested at that
        // moment because it is shared and may have been cleared meanwhile.
        const auto libera = qScopeGuard([] {
            if (F_Faturamento_Detalhe_Romaneio) F_Faturamento_Detalhe_Romaneio->free();
        });
        F_Faturamento_Detalhe_Romaneio->AlteraRegistro(Q_Romaneio);
        ReabreRomaneios(romaneio);
    }
    if (RomaneioComItens(romaneio)) AtualizaBotoesRomaneio();
}

// Opens the same editor as the closing, but on the row that is already current and with the
// freight flag set regardless of parameters and modality.
void TF_Faturamento::b_freteClick(QObject*) {
    frete = true;
    grava_romaneio = false;
    Timer1->setEnabled(false);
    // Unlike in the closing, the guard also drops the freight flag, so it does not outlive this
    // click even if the editor throws.
    const auto fim = qScopeGuard([this] {
        ReativaTimer();
        frete = false;
    });
    {
        F_Faturamento_Detalhe_Romaneio = NovoDetalheRomaneio();
        const auto libera = qScopeGuard([] {
            if (F_Faturamento_Detalhe_Romaneio) F_Faturamento_Detalhe_Romaneio->free();
        });
        F_Faturamento_Detalhe_Romaneio->AlteraRegistro(Q_Romaneio);
    }
    // The order of the tests matters: the load number is read only once the list is known to be
    // open and to have a row. A closed or empty list disables both billing commands.
    const bool comItens = Q_Romaneio.active() && !Q_Romaneio.isEmpty() &&
                          RomaneioComItens(Q_Romaneio.fieldByName("SEQUENCIAL_ROMANEIO").asFloat());
    b_faturar->setEnabled(comItens);
    Faturar1->setEnabled(comItens);
}

// --- The list's events ------------------------------------------------------------------

void TF_Faturamento::Q_RomaneioAfterOpen(db::DataSet& d) {
    const std::array<std::pair<const char*, const char*>, 3> formatos{{
        {"QUANTIDADE_GANCHO", "##,##0"}, {"QUANTIDADE_PALLET", "##,##0"}, {"CAPACIDADE_CARGA", "##,##0.00"},
    }};
    // Uses findField and a null test, so a list opened without one of these columns still works;
    // fieldByName is kept for columns the code depends on.
    for (const auto& [campo, formato] : formatos)
        if (db::Field* f = d.findField(QString::fromLatin1(campo))) f->setDisplayFormat(QString::fromLatin1(formato));
    // The freight is agreed per kilogram, to four places; the charges are money.
    ui::setValueKinds(d, {{"VALOR_FRETE", ui::ValueKind::UnitPrice},
                          {"VALOR_FRETE_TABELA", ui::ValueKind::UnitPrice},
                          {"DESPESA_ADICIONAL_PEDIDO", ui::ValueKind::Money},
                          {"TOTAL_FRETE_ROMANEIO", ui::ValueKind::Money},
                          {"VALOR_DESCARGA", ui::ValueKind::Money},
                          {"VALOR_PEDAGIO", ui::ValueKind::Money},
                          {"VALOR_SEGURO", ui::ValueKind::Money},
                          {"DESPESA_ADICIONAL_FRETE", ui::ValueKind::Money}});
    ReabreParametros(empresa);
    // Without a row there are no invoice counts to read, so both buttons go off and the method
    // stops before the field reads below.
    if (d.isEmpty()) {
        b_ordem_entrega->setEnabled(false);
        SpeedButton2->setEnabled(false);
        return;
    }
    b_ordem_entrega->setEnabled(true);
    // A load without invoices supplies the company and enables the button. With invoices, the
    // button depends on printing: 3 invoices with 0 printed leave it enabled, 3 with 1 printed
    // disable it. In that second case the company is left unchanged.
    if (d.fieldByName("NOTAS_FISCAIS").asFloat() <= 0) {
        empresa = d.fieldByName("CODIGO_EMPRESA").asFloat();
        SpeedButton2->setEnabled(true);
    } else {
        SpeedButton2->setEnabled(d.fieldByName("NOTAS_IMPRESSAS").asFloat() == 0);
    }
}

void TF_Faturamento::Q_RomaneioBeforeEdit(db::DataSet& d) {
    // Keeps the selection mark as it was before the edit, so that the post events can tell a mere
    // tick in the list from a change of the load.
    selecaoAntesDaEdicao_ = d.fieldByName("SELECAO_EDOC").value();
}

namespace {

bool MarcaMudou(const db::DataSet& d, const QVariant& antes) {
    // Compares as integers, so a remembered null reads as 0 and going from null to 0 is no change.
    return d.fieldByName("SELECAO_EDOC").asInteger() != antes.toLongLong();
}

} // namespace

void TF_Faturamento::Q_RomaneioAfterPost(db::DataSet& d) {
    // A post that changed the mark leaves the flag alone. A tick therefore does not end the
    // suspension that a freight click has set up for the load's own post.
    if (!MarcaMudou(d, selecaoAntesDaEdicao_)) grava_romaneio = true;
}

// Runs before the row is written; a refusal throws, which keeps the row from being posted. The
// cheap field checks come first and the ones that query the database later.
void TF_Faturamento::Q_RomaneioBeforePost(db::DataSet& d) {
    const db::Field& lacre = d.fieldByName("NUMERO_LACRE");
    // Freight mode starts with grava_romaneio false, so this check comes into play for a post made
    // after an earlier one has set the flag again. It then refuses a new or altered seal number as
    // long as no releasing user is recorded.
    if (grava_romaneio && frete && Mudou(lacre) && !Vazio(lacre) &&
        Vazio(d.fieldByName("USUARIO_LIBERACAO_FATURAMENTO")))
        Recusa(QStringLiteral("Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do lacre!"),
               ui::mtWarning);
    if (F_Faturamento_Detalhe_Romaneio && grava_romaneio) {
        db::Field& operacao = d.fieldByName("ID_TIPO_OPERACAO_TRANSP");
        // With the integration off, the operation type is emptied so that no leftover value is
        // saved with the row. With it on, the negated comparison refuses zero and negative values
        // alike.
        if (Q_Parametros.fieldByName("ATIVAR_INTEGRACAO_MULTI_CTE").asInteger() != 1)
            operacao.clear();
        else if (!(operacao.asFloat() > 0))
            Recusa(QStringLiteral("Operação não permitida! É obrigatório informar o Tipo Operação. Por favor verifique."),
                   ui::mtInformation);
    }
    // A tick of the list is no change of the load: no rule applies to it.
    if (MarcaMudou(d, selecaoAntesDaEdicao_)) return;
    // Runs before the rules common to all saves, and may itself change the row: it rewrites the
    // delivery-sector id.
    if (F_Faturamento_Detalhe_Romaneio) RegrasDoDetalhe(d);

    if (d.fieldByName("LOCAL_EXPEDICAO").asString() == QLatin1String("A") &&
        !d.fieldByName("SEQUENCIAL_NOTA_ENTRADA").isNull()) {
        // One query covers both conditions: the invoice's supplier must be the entity that
        // administers the warehouse, and no other load may hold the invoice. The load's own number
        // is excluded, so saving it again with the same invoice is accepted. A count of 0 does not
        // tell which condition failed, hence the combined message.
        const QVariant valida = Consulta(
            QStringLiteral("SELECT /*PRG# 4405*/ COUNT(1) FROM ZELTA_MAT.NOTA_ENTRADA NE, ZELTA_MAT.FORNECEDOR F, "
                           "       ZELTA_VEN.ARMAZEM_EXPORTACAO AE "
                           " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR "
                           "   AND AE.ID_ARMAZEM_EXPORTACAO = :ARMAZEM AND F.ID_ENTIDADE = AE.ID_ENTIDADE_ADMINISTRADOR "
                           "   AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.ROMANEIO R "
                           "                    WHERE R.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA "
                           "                      AND R.SEQUENCIAL_ROMANEIO <> :ROMANEIO)"),
            {{QStringLiteral("NOTA"), d.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()},
             {QStringLiteral("ARMAZEM"), d.fieldByName("ID_ARMAZEM_EXPORTACAO").value()},
             {QStringLiteral("ROMANEIO"), d.fieldByName("SEQUENCIAL_ROMANEIO").value()}});
        if (valida.toInt() == 0)
            Recusa(QStringLiteral("Nota Fiscal de Retorno não pertence ao Administrador do Armazém ou está vinculada a outro Romaneio! "),
                   ui::mtError);
    }

    // Blanks at both ends do not count towards the length: 14 characters are refused, 15 are
    // accepted. The rule holds only while the freight of a load is being saved.
    if (GravandoFreteRomaneio &&
        d.fieldByName("JUSTIFICATIVA_ALTERACAO_FRETE").asString().trimmed().size() < 15)
        Recusa(QStringLiteral("É Necessário informar uma Justificativa maior que 15 caracteres"), ui::mtWarning);

    if (ModalidadeComFrete(d)) {
        struct RegraEntidade {
            const char* codigo;
            const char* nome;
            const char* sql;
            const char* mensagem;
        };
        // Each row pairs a code field with its name field, the query that turns the code into an
        // entity, and the refusal text. The order is the order of checking, and the first inactive
        // entity ends the post. A further role needs only another row here.
        static const RegraEntidade regras[] = {
            {"SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL",
             "SELECT ID_ENTIDADE FROM ZELTA_VEN.TRANSPORTADORA WHERE CODIGO_TRANSPORTADORA = :CODIGO",
             "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
            {"CODIGO_MOTORISTA", "MOTORISTA_NOME", "SELECT ID_ENTIDADE FROM ZELTA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :CODIGO",
             "Atenção! Esse Mototrista encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
            {"CODIGO_ENTREGADOR", "ENTREGADOR_NOME", "SELECT ID_ENTIDADE FROM ZELTA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :CODIGO",
             "Atenção! Esse Entregador 1 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
            {"CODIGO_ENTREGADOR2", "ENTREGADOR_NOME2", "SELECT ID_ENTIDADE FROM ZELTA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :CODIGO",
             "Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        };
        for (const RegraEntidade& r : regras) {
            const db::Field& codigo = d.fieldByName(r.codigo);
            // A role is checked only when it has a positive code and a name; otherwise it is taken
            // as not filled in and skipped, not refused.
            if (!(codigo.asFloat() > 0) || Vazio(d.fieldByName(r.nome))) continue;
            // A code without a match gives a null, which becomes entity 0 in the call below. The
            // SQL is plain ASCII and is read as Latin-1, whereas the messages hold accented
            // letters and need fromUtf8.
            const QVariant entidade = Consulta(QString::fromLatin1(r.sql), {{QStringLiteral("CODIGO"), codigo.value()}});
            if (EntidadeAtiva(entidade.toDouble()) == 0) Recusa(QString::fromUtf8(r.mensagem), ui::mtError);
        }
    }

    const db::Field& veiculo = d.fieldByName("CODIGO_VEICULO");
    // Stands outside the modality test, so a vehicle that is filled in must be valid even on a
    // load without freight. An empty vehicle is accepted here.
    if (!Vazio(veiculo)) {
        const QVariant ativo = Consulta(QStringLiteral("SELECT NVL(ATIVO_INATIVO, 'A') FROM ZELTA_FRO.EQUIPAMENTO "
                                                       " WHERE CODIGO_EQUIPAMENTO = :VEICULO"),
                                        {{QStringLiteral("VEICULO"), veiculo.value()}});
        // NVL turns an unset status into 'A', so a null can only mean that no such vehicle exists.
        // This test must precede the status test, which would otherwise report an unknown vehicle
        // as inactive.
        if (ativo.isNull()) Recusa(QStringLiteral("Atenção! Veículo não localizado. Verifique!"), ui::mtWarning);
        if (ativo.toString() != QLatin1String("A"))
            Recusa(QStringLiteral("Atenção! Veículo encontra-se Inativo no sistema. Verifique!"), ui::mtWarning);
    }
}

// The rules of a save made through the load-detail editor (it is open).
void TF_Faturamento::RegrasDoDetalhe(db::DataSet& d) {
    // Expects the editor to exist, which the caller checks. The first block depends on
    // grava_romaneio and is skipped in a freight save; the sector and CT-e rules after it run
    // either way.
    TF_DetailGrid2* detalhe = F_Faturamento_Detalhe_Romaneio;
    const double romaneio = d.fieldByName("SEQUENCIAL_ROMANEIO").asFloat();
    const bool comFrete = ModalidadeComFrete(d);
    if (grava_romaneio) {
        const db::Field& lacre = d.fieldByName("NUMERO_LACRE");
        // True only when the seal goes from empty to filled. Entering "123" in an empty field
        // triggers the query below; changing "123" to "124" does not.
        const bool lacreNovo = (lacre.oldValue().isNull() || lacre.oldValue().toString().trimmed().isEmpty()) && !Vazio(lacre);
        // The query runs only for a new seal, thanks to the short circuit. NVL makes an order with
        // an unset EXPEDIDO count as not yet dispatched, so one such order blocks the seal.
        if (lacreNovo && Consulta(QStringLiteral("SELECT /*PRG# 4405*/ COUNT(1) FROM ZELTA_VEN.PEDIDO "
                                                 " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO AND NVL(EXPEDIDO, 0) = 0"),
                                  {{QStringLiteral("ROMANEIO"), romaneio}})
                                 .toInt() > 0) {
            ui::Dialogs::messageBox(QStringLiteral("Não é permitido gravar o número do lacre no romaneio, pois existem pedidos "
                                                   "que não foram encerrados na Expedição. Por favor, verifique!"),
                                    QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
            // The inner name hides the field of the same name and holds the seal control. The
            // lookup can come back null, so PodeReceberFoco is asked before the control is used.
            if (auto* lacre = detalhe->findChild<QWidget*>(QStringLiteral("DBEdit6")); PodeReceberFoco(lacre)) lacre->setFocus();
            abort();
        }
        if (comFrete && Vazio(d.fieldByName("SEQUENCIAL_TRANSPORTADORA")))
            Recusa(QStringLiteral("É necessário selecionar a Transportadora !"), ui::mtError);
        const core::Decimal ganchos = d.fieldByName("QUANTIDADE_GANCHO").asDecimal();
        // No hooks means nothing to compare, so the query is skipped.
        if (!ganchos.isZero()) {
            db::Query osso(DataBaseName());
            // The first branch sums the dispatched quantity of 'CCO' items without lots, the
            // second counts the lots of items that have them. HAVING removes a branch with no
            // result, where a bare aggregate would still return a row; an empty answer thus means
            // that nothing suitable was loaded. ORDEM puts the sum ahead of the lot count.
            osso.open(QStringLiteral(
                          "SELECT /*PRG# 4405*/ QTDE FROM ("
                          " SELECT SUM(IP.QUANTIDADE_EXPEDIDO) QTDE, 1 ORDEM"
                          "   FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO IP, ZELTA_VEN.PRODUTO PR"
                          "  WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
                          "    AND P.EXPEDIDO = 1 AND IP.EXPEDIDO = 1 AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
                          "    AND PR.TIPO_CLASSIFICACAO = 'CCO'"
                          "    AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.ITEM_PEDIDO_LOTE L"
                          "                     WHERE L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO)"
                          " HAVING SUM(IP.QUANTIDADE_EXPEDIDO) > 0"
                          " UNION ALL"
                          " SELECT COUNT(1) QTDE, 2 ORDEM"
                          "   FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO IP, ZELTA_VEN.PRODUTO PR,"
                          "        ZELTA_VEN.ITEM_PEDIDO_LOTE L"
                          "  WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
                          "    AND P.EXPEDIDO = 1 AND IP.EXPEDIDO = 1 AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
                          "    AND PR.TIPO_CLASSIFICACAO = 'CCO' AND L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO"
                          " HAVING COUNT(1) > 0)"
                          " ORDER BY ORDEM"),
                      {{QStringLiteral("ROMANEIO"), romaneio}});
            if (osso.isEmpty())
                Recusa(QStringLiteral("Operação não permitida! Foi informado a quantidade de ganchos, mas o romaneio não possui "
                                      "carregamento de carne com osso!"),
                       ui::mtError);
            // Reads the first row only: with a sum of 40 and 12 lots the limit is 40, and with
            // lots alone it is 12.
            const core::Decimal carregado = osso.fieldByName("QTDE").asDecimal();
            // The sign is ignored, so -50 is held to the same limit as 50. A number equal to the
            // limit passes: with 40 loaded, 40 hooks are accepted and 41 refused.
            if (ganchos.abs() > carregado)
                Recusa(QStringLiteral("Operação não permitida! Quantidade de ganchos maior que o carregamento de carne c/ osso (") +
                           carregado.toString() + QStringLiteral(")!"),
                       ui::mtError);
        }
        // The weighing is demanded only when the parameter is 1 and the load bears freight.
        if (comFrete && Q_Parametros.fieldByName("SOLICITA_PLACA_EXPEDICAO").asInteger() == 1 &&
            Vazio(d.fieldByName("ID_PESAGEM"))) {
            ui::Dialogs::messageBox(QStringLiteral("É necessário informar uma pesagem para este romaneio."), QStringLiteral("Faturamento"),
                                    ui::MB_OK | ui::MB_ICONERROR);
            abort();
        }
    }

    db::Field& setor = d.fieldByName("ID_SETOR_ENTREGA");
    const db::Field& codigoSetor = d.fieldByName("CODIGO_SETOR_ENTREGA");
    // The id is derived again from the visible code at each save, so the two cannot drift apart
    // when the code is edited. Without a code, or for a modality without freight, the id is
    // cleared.
    if (comFrete && !Vazio(codigoSetor))
        setor.setValue(BuscaValor(QStringLiteral("ZELTA_VEN.SETOR_ENTREGA"), QStringLiteral("ID_SETOR_ENTREGA"),
                                  QStringLiteral("CODIGO_SETOR_ENTREGA"), QString(), codigoSetor.asString()));
    else
        setor.clear();

    const db::Field& pedidoCTe = d.fieldByName("ID_CTE_PEDIDO");
    QWidget* focoCTe = detalhe->findChild<QWidget*>(QStringLiteral("edtPedidoCTe"));
    // The order of the conditions is essential: VerificaTransportadoraTerceira also fills
    // transp_conhecimento_tr, which the next condition reads. Swapping them would test the value
    // of a previously checked carrier. The rule is left out while the editor is not visible.
    if (detalhe->isVisible() && comFrete &&
        VerificaTransportadoraTerceira(d.fieldByName("SEQUENCIAL_TRANSPORTADORA").asFloat()) &&
        transp_conhecimento_tr == 1 && Vazio(pedidoCTe))
        Recusa(QStringLiteral("Atenção! A Transportadora informada está parametrizada para gerar Conhecimento de Transporte.") +
                   u'\n' + QStringLiteral("É necessário informar o Pedido CT-e. "),
               ui::mtInformation, focoCTe);

    if (comFrete && !Vazio(pedidoCTe)) {
        db::Query cte(DataBaseName());
        // The carrier code stands in the join condition, not in WHERE, so an order from another
        // issuer still returns a row, with a null carrier. That is what lets the two refusals
        // below tell an unknown order from a wrong issuer.
        cte.open(QStringLiteral("SELECT /*PRG# 4405*/ CP.ID_CTE_PEDIDO, CP.SITUACAO, T.CODIGO_TRANSPORTADORA, "
                                "       ZELTA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(CP.ID_CTE_PEDIDO) SALDO "
                                "  FROM ZELTA_FIS.CTE_PEDIDO CP "
                                "  LEFT JOIN ZELTA_VEN.TRANSPORTADORA T ON T.ID_ENTIDADE = CP.ID_ENTIDADE_EMITENTE "
                                "       AND T.CODIGO_TRANSPORTADORA = :TRANSPORTADORA "
                                " WHERE CP.ID_CTE_PEDIDO = :PEDIDO"),
                 {{QStringLiteral("TRANSPORTADORA"), d.fieldByName("SEQUENCIAL_TRANSPORTADORA").value()},
                  {QStringLiteral("PEDIDO"), pedidoCTe.value()}});
        if (cte.isEmpty()) Recusa(QStringLiteral("Atenção! Pedido CT-e não cadastrado."), ui::mtInformation, focoCTe);
        if (cte.fieldByName("CODIGO_TRANSPORTADORA").isNull())
            Recusa(QStringLiteral("Atenção! O emitente do Pedido CT-e é diferente da transportadora informada."), ui::mtInformation,
                   focoCTe);
        const QString situacao = cte.fieldByName("SITUACAO").asString();
        if (situacao == QLatin1String("F"))
            Recusa(QStringLiteral("Atenção! O Pedido CT-e informado já está Fechado."), ui::mtInformation, focoCTe);
        if (situacao == QLatin1String("C"))
            Recusa(QStringLiteral("Atenção! O Pedido CT-e informado foi Cancelado."), ui::mtInformation, focoCTe);
        // A balance of exactly zero is refused as well as a negative one.
        if (!(cte.fieldByName("SALDO").asDecimal() > core::Decimal(0)))
            Recusa(QStringLiteral("Atenção! O Saldo do Pedido CT-e deve ser maior que zero."), ui::mtInformation, focoCTe);
    }
}

// Answers through two channels: the return value says whether the carrier is outside the group's
// own companies, and transp_conhecimento_tr receives its flag for generating the transport
// document. Callers must call it before reading that member.
bool TF_Faturamento::VerificaTransportadoraTerceira(double transportadora) {
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT /*PRG# 4405*/ NVL(T.GERAR_CONHECIMENTO_TRANSPORTE, 0) GERAR_CONHECIMENTO_TRANSPORTE, "
                          "       (SELECT COUNT(1) FROM ZELTA_FIS.EMPRESA E "
                          "         WHERE ZELTA.SO_NUMERO(E.CGC) = ZELTA.SO_NUMERO(T.CNPJ_CPF)) EMPRESAS "
                          "  FROM ZELTA_VEN.TRANSPORTADORA T WHERE T.CODIGO_TRANSPORTADORA = :TRANSPORTADORA"),
           {{QStringLiteral("TRANSPORTADORA"), transportadora}});
    // An unknown carrier counts as not third-party, and the member is reset so that the flag of
    // the last carrier does not linger.
    if (q.isEmpty()) {
        transp_conhecimento_tr = 0;
        return false;
    }
    transp_conhecimento_tr = q.fieldByName("GERAR_CONHECIMENTO_TRANSPORTE").asFloat();
    // Both tax numbers pass through the same SO_NUMERO function before they are compared. No
    // matching company means a third party; one match is enough to make the carrier one of the own
    // companies.
    return q.fieldByName("EMPRESAS").asInteger() == 0;
}

} // namespace zelta
