// The banks whose modality list comes from the database (Banrisul, Safra,
// Sofisa, Sicoob): their tab rule (sub-tab and enabled controls for the
// stored code) and their field rule (a new mode's defaults and the fields its
// modality cannot use emptied), one family over a table of each bank's code
// groups and controls.
#include "payables/paymentmode/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "frame/U_ZELTA.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

namespace zelta {

namespace {

// One bank of the family: its code groups and what differs in its rules.
struct BancoLista {
    // Key that Banco() looks up. The rules also test it directly (41, 422, 756), so a new row gets
    // the general path unless a branch is added for it.
    int banco;
    // Joined to a base key by ControleBanco and NomeControle to reach this bank's own copy of a
    // control.
    const char* sufixo;
    const char* paginas;
    const char* painelFavorecido;
    // A null sub-tab means the bank has none. abas() tests abaTributo, abaContas and abaPix for
    // null before using them, but not abaConta and abaTitulo, so each row must name those two.
    const char *abaConta, *abaTitulo, *abaTributo, *abaContas, *abaPix;
    // Space-separated codes, matched whole by Em(). abas() tries contas, titulos, pix, "11" and
    // tributos in that order, and the first match wins, so a code belongs in one group only.
    const char *contas, *titulos, *tributos, *pix; // tab-rule groups; "11" is the bills-with-barcode code
    // Applies only while the row is being inserted; a stored row keeps both columns at that step.
    bool esvaziaNaInsercao;                        // the tab rule empties the clearing house and key kind
    // Read by contaLista() alone, so Safra leaves it empty: contaSafra() works out the clearing
    // house from the code itself.
    const char* camaraTabela;                      // account codes whose clearing house the tab rule fixes
    // Field rule.
    const char *contasCampos, *limpezaTipo, *camaraCampos, *titulosCampos, *tributosCampos;
    // When false, a default goes only into an empty column, so a value already there survives the
    // rerun of the rule. Safra's branch returns before this is read.
    bool forcaTransferencia; // the transfer defaults written whatever they held
};

// The rows are filled by position and most fields are plain strings, so two swapped entries still
// compile; keep the order of the struct. The exit handlers keep pointers to these rows, which
// works because the table lives as long as the program.
const BancoLista kBancos[] = {
    {41,
     "Banrisul",
     "pgcBanrisulTipoDocumentos",
     "PnlBanrisulFavorecido",
     "tabBanrisulContaCorrente",
     "tabBanrisulTT",
     "tabBanrisulTributo",
     "tabBanrisulContasTributosComCodigoBarras",
     nullptr,
     "01 03 05 10 41 43 45",
     "20 30 31",
     "16 17 18",
     "",
     true,
     "03 05 41 43 45",
     "01 03 10 41 43 45",
     "01 10 03 41 43 45",
     "03 41 43 10",
     "20 30 31",
     "16 17 18",
     false},
    {422,
     "Safra",
     "pgcSafraTipoDocumentos",
     "PnlSafraFavorecido",
     "tabSafraContaCorrente",
     "tabSafraTitulo",
     nullptr,
     nullptr,
     nullptr,
     "CC DOC TED CHQ",
     "CAB COB",
     "",
     "",
     true,
     "",
     "CC DOC TED CHQ",
     "",
     "",
     "CAB COB",
     "",
     false},
    {637,
     "Sofisa",
     "pgcSofisaTipoDocumentos",
     "pnlSofisaFavorecido",
     "tabSofisaContaCorrente",
     "tabSofisaTT",
     "tabSofisaTributo",
     "tabSofisaContasTributosComCodigoBarras",
     "tabSofisaPIX",
     "01 03 04 05 41 43 44 50 70",
     "30 31",
     "16 17 18 19 20 21 22 23 24 25 26 27",
     "45 47",
     false,
     "03 41 43 44",
     "01 03 05 41 43 44 50 70",
     "01 03 05 41 43 44",
     "03 41 43 44",
     "30 31",
     "16 17 18 19 20 21 22 23 24 25 26 27",
     true},
    {756,
     "Sicoob",
     "PgCSicoob",
     "PnlFavorecidoCPF_CNPJSicoob",
     "TbSCreditoCCSicoob",
     "TbSDupBancariaSicoob",
     "TbSTributoSicoob",
     "TbSContasTributosComCodigoBarrasSicoob",
     nullptr,
     "01 03 05 41 43",
     "30 31",
     "16 17 18",
     "",
     false,
     "03 41 43",
     "01 03 05 41 43",
     "01 03 05 41 43",
     "03 41 43",
     "30 31",
     "16 17 18",
     true},
};

// Points into kBancos, so the caller owns nothing: 756 gives the Sicoob row, and a number outside
// the table gives null.
const BancoLista* Banco(int banco) {
    for (const BancoLista& b : kBancos)
        if (b.banco == banco) return &b;
    return nullptr;
}

// Compares whole words, so "1" does not match "01". A null list or an empty code gives false,
// which is why a row with no modality yet falls through each branch of the rules.
bool Em(const QString& codigo, const char* lista) {
    return lista && !codigo.isEmpty() && QString::fromLatin1(lista).split(u' ', Qt::SkipEmptyParts).contains(codigo);
}

// Named groups of columns that the field rule empties together. FINALIDADE_DOC and VALOR_DOCUMENTO
// are in none of them, so the branches handle those two by name.
const QStringList& Colunas(const char* conjunto) {
    static const QHash<QString, QStringList> c = {
        {QStringLiteral("slip"),
         {QStringLiteral("CODIGO_BARRA_BOLETO"), QStringLiteral("LINHA_DIGITAVEL_BLOCO1"),
          QStringLiteral("LINHA_DIGITAVEL_BLOCO2"), QStringLiteral("LINHA_DIGITAVEL_BLOCO3"),
          QStringLiteral("LINHA_DIGITAVEL_BLOCO4"), QStringLiteral("DATA_VENCIMENTO_BOLETO"),
          QStringLiteral("DATA_PAGAMENTO_BOLETO")}},
        {QStringLiteral("fgts"),
         {QStringLiteral("ID_FGTS"), QStringLiteral("NUMERO_LACRE_CONECT_SOCIAL"),
          QStringLiteral("DIGITO_LACRE_CONECT_SOCIAL")}},
        {QStringLiteral("tax"),
         {QStringLiteral("CODIGO_RECEITA_TRIBUTO"), QStringLiteral("NUMERO_REFERENCIA_TRIBUTO"),
          QStringLiteral("TIPO_CONTRIBUINTE"), QStringLiteral("ID_CONTRIBUINTE"), QStringLiteral("NOME_CONTRIBUINTE"),
          QStringLiteral("EXERCICIO"), QStringLiteral("VALOR_OUTRAS_ENTIDADES")}},
        {QStringLiteral("inss"),
         {QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"), QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"),
          QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS")}},
        {QStringLiteral("transfer"),
         {QStringLiteral("CODIGO_COMPENSACAO"), QStringLiteral("COMP_TIPO_SERVICO"), QStringLiteral("FINALIDADE_TED"),
          QStringLiteral("INDICATIVO_FORMA_PAGAMENTO")}},
        {QStringLiteral("bank"),
         {QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QStringLiteral("BANCO_CREDITO"),
          QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"), QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"),
          QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), QStringLiteral("DIGITO_CONTA_FORNECEDOR")}},
    };
    // Static because the function returns a reference. A misspelled group name ends up here and
    // empties nothing, with no error.
    static const QStringList vazio;
    auto it = c.constFind(QString::fromLatin1(conjunto));
    return it == c.cend() ? vazio : *it;
}

} // namespace

// The four banks' rules over the window's named controls.
struct RegrasListaBanco {
    // The rules object is built for one call and holds only references. What must outlast the
    // call, such as NovoCodBanco, V_ModalidadePagamento and Q_Grid, lives in the window.
    TF_Titulo_Pagar_Detalhe_Modalidade& j;
    const BancoLista& b;

    QString S() const { return QString::fromLatin1(b.sufixo); }
    QWidget* w(const QString& nome) const { return j.Controle(nome); }
    // Accepts a null name so that optional table entries can be passed straight in.
    QWidget* w(const char* nome) const { return nome ? j.Controle(QString::fromLatin1(nome)) : nullptr; }
    // The result can be null when a bank lacks the control, so callers test it, or the cast made
    // from it, before use.
    QWidget* comSufixo(const char* chave) const { return j.ControleBanco(S(), chave); }
    db::DataSet& q() const { return j.Linha(); }
    QString codigo() const { return q().fieldByName("MODALIDADE_PAGAMENTO").asString(); }
    void esvazia(const char* conjunto) const { j.EsvaziaColunas(Colunas(conjunto)); }
    QWidget* grupoCamara() const { return comSufixo("rgCamaraCompensacao"); }

    // Brings up one sub-tab after abas() has hidden them all. If the page control or the sheet is
    // not found, nothing is shown and the rest of the rule still runs.
    void ativa(const char* aba) const {
        auto* p = j.Controle<ui::PageControl>(QString::fromLatin1(b.paginas));
        auto* a = j.Controle<ui::TabSheet>(QString::fromLatin1(aba));
        if (!p || !a) return;
        p->setVisible(true);
        p->setActivePage(a);
        a->setTabVisible(true);
    }
    // The payee's bank, branch and account editable or not, with the bank search.
    void contaEditavel(bool editavel) const {
        // Read-only is set on the data edits instead of disabling them; only the search button is
        // disabled.
        for (const char* base : {"dbeCodBancoForn", "dbeAgencia", "dbeDigitoAgencia", "dbeConta", "dbeDigitoConta"})
            if (auto* e = qobject_cast<ui::DBEdit*>(comSufixo(base))) e->setDataReadOnly(!editavel);
        if (QWidget* bt = comSufixo("psqBanco")) bt->setEnabled(editavel);
    }
    static QString nomeRegistro(const QString& banco) { return TF_Titulo_Pagar_Detalhe_Modalidade::NomeBanco(banco); }
    // Leaving the credit sub-tab's supplier bank: a number the registry does
    // not know is refused (the focus stays); a known one stores its name.
    void bancoCreditoExit() const {
        // Reads the typed text, not the stored column. An empty edit returns at once and leaves
        // BANCO_CREDITO as it was.
        auto* e = qobject_cast<QLineEdit*>(comSufixo("dbeCodBancoForn"));
        const QString texto = e ? e->text().trimmed() : QString();
        if (texto.isEmpty()) return;
        const QString nome = nomeRegistro(texto);
        if (nome.isEmpty()) {
            ui::Dialogs::messageDlg(QStringLiteral("Banco do Fornecedor não Localizado! Por favor, verifique!"),
                                    ui::mtError, ui::mbOK);
            // The old name has to go before the throw, since nothing after it runs; otherwise the
            // previous bank's name would stay beside an unknown number.
            j.Escreve(QStringLiteral("BANCO_CREDITO"), QVariant());
            if (e) e->setFocus();
            // Ends the exit as a refusal. bancoCreditoNaAba() catches it so that the tab rule can
            // go on; the handler bound to the edit lets it pass.
            throw Abort();
        }
        j.Escreve(QStringLiteral("BANCO_CREDITO"), nome.isEmpty() ? QVariant() : QVariant(nome));
    }
    // The tab rule runs the credit exit for a stored bank; an unknown bank is
    // told there, and the sub-tab is still set up.
    void bancoCreditoNaAba() const {
        // Only Abort is swallowed, because the user has already seen the message; any other
        // exception still reaches the caller.
        try {
            bancoCreditoExit();
        } catch (const Abort&) {
        }
    }
    // Leaving the settlement sub-tab's bank: its name beside it; a new bank
    // proposes its default barcode type, the same bank keeps the clerk's type.
    void bancoBoletoExit() const {
        // The bank number comes from the row, while the edit only tells whether something is
        // typed.
        db::DataSet& r = q();
        const QString banco = r.fieldByName("CODIGO_BANCO_FORNECEDOR").asString();
        if (auto* l = qobject_cast<QLabel*>(comSufixo("LblBancoForn"))) l->setText(nomeRegistro(banco));
        auto* e = qobject_cast<QLineEdit*>(comSufixo("dbeCodBancoBoleto"));
        const int codigo = int(r.fieldByName("CODIGO_BANCO_FORNECEDOR").asInteger());
        // A bank is new when the edit is filled and its number differs from the last one handled.
        // With NovoCodBanco at 41, leaving the field on 41 again keeps a stored type, while 422
        // asks for that bank's default. A null type also asks for the default, even for the same
        // bank.
        const bool novo = e && !e->text().trimmed().isEmpty() && codigo != int(j.NovoCodBanco);
        if (!novo && !r.fieldByName("ID_TIPO_CODBAR").isNull()) {
            tipoCodBarExit();
            return;
        }
        const int padrao = TF_Titulo_Pagar_Detalhe_Modalidade::RetornaTipoCodBarPadrao(codigo);
        // Remembered even when the bank has no default type, so leaving the field again with the
        // same number does not count as a change.
        j.NovoCodBanco = codigo;
        // Zero or less means no default: the stored type is left alone, and its label goes blank
        // if the type is not registered for the new bank.
        if (padrao > 0) {
            j.Escreve(QStringLiteral("ID_TIPO_CODBAR"), padrao);
            tipoCodBarExit();
        }
        tipoCodBarExit();
    }
    // The barcode type's name beside its number: a type of the supplier's
    // bank, as the type's search offers them; another bank's type shows none.
    void tipoCodBarExit() const {
        // Only the label changes here, no column is written, so this can be run as often as
        // needed. An empty type blanks the label without a query.
        const QString tipo = q().fieldByName("ID_TIPO_CODBAR").asString();
        if (auto* l = qobject_cast<QLabel*>(comSufixo("LblTipoCodigoBarra")))
            l->setText(
                tipo.isEmpty()
                    ? QString()
                    : db::Query::scalar(QStringLiteral("SELECT DESCRICAO FROM ZELTA_FIN.TIPO_CODBAR "
                                                       "WHERE ID_TIPO_CODBAR = :TIPO AND CODIGO_BANCO = :BANCO"),
                                        {{QStringLiteral("TIPO"), tipo},
                                         {QStringLiteral("BANCO"), q().fieldByName("CODIGO_BANCO_FORNECEDOR").value()}},
                                        QVariant())
                          .toString());
    }
    // The barcode type and the two names shown beside it on the slip sub-tab.
    void esvaziaTipoCodBar() const {
        j.EsvaziaColunas({QStringLiteral("ID_TIPO_CODBAR")});
        // The labels are filled by hand in the exit methods, so emptying the column alone would
        // leave the old names on screen.
        for (const char* base : {"LblBancoForn", "LblTipoCodigoBarra"})
            if (auto* l = qobject_cast<QLabel*>(comSufixo(base))) l->clear();
    }
    // The slip sub-tab's labels: the bank's name and the barcode type's, as registered.
    void rotulosBoleto() const {
        // Unlike bancoBoletoExit(), this writes no column, so showing the sub-tab without a typed
        // bank proposes no barcode type.
        if (auto* l = qobject_cast<QLabel*>(comSufixo("LblBancoForn")))
            l->setText(nomeRegistro(q().fieldByName("CODIGO_BANCO_FORNECEDOR").asString()));
        tipoCodBarExit();
    }
    // Banrisul's PIX panel, key kind and account kind, and the key's edit, for a PIX transfer only.
    void pixBanrisulHabilitado(bool pix) const {
        for (const char* n : {"pnlBanrisulPix", "rgTipoChavePixBanrisul", "rgTipoContaBanrisul"})
            if (QWidget* c = w(n)) c->setEnabled(pix);
        // The memo is only made read-only, through its data link; its enabled state is not touched
        // here.
        if (auto* c = qobject_cast<ui::DBMemo*>(comSufixo("dbmChavePix"))) c->dataLink().setReadOnly(!pix);
    }
    // Banrisul's key-kind group: a key other than bank data leaves the account read-only.
    void tipoChaveClick() const {
        // The group counts only while enabled. An enabled group on "02" locks the account fields,
        // and "05" leaves them open. For an ordinary transfer the group is disabled, so a leftover
        // "02" locks nothing. pixBanrisulHabilitado() must therefore run first.
        auto* g = qobject_cast<ui::DBRadioGroup*>(comSufixo("rgTipoChavePix"));
        const bool chave = g && g->isEnabled() && Em(g->value(), "01 02 03 04");
        contaEditavel(!chave);
    }

    // Starts from a clean slate, then lets the stored code choose at most one branch. An empty or
    // unlisted code leaves the page control hidden.
    void abas() const {
        const QString m = codigo();
        auto* p = j.Controle<ui::PageControl>(QString::fromLatin1(b.paginas));
        if (p) {
            p->setVisible(false);
            // Hides the sub-tabs of the previous modality; ativa() later brings back just the one
            // that applies.
            for (ui::TabSheet* a : p->pages()) a->setTabVisible(false);
        }
        // Needed on each run, because the tax branch below hides this panel and a change to
        // another modality must bring it back.
        if (QWidget* f = w(b.painelFavorecido)) f->setVisible(true);
        // Must come before the branches: contaSafra() and contaLista() may write
        // CODIGO_COMPENSACAO afterwards, and emptying it later would undo them.
        if (b.esvaziaNaInsercao && q().state() == db::State::Insert)
            j.EsvaziaColunas({QStringLiteral("CODIGO_COMPENSACAO"), QStringLiteral("TIPO_CHAVE")});
        if (Em(m, b.contas)) {
            ativa(b.abaConta);
            if (b.banco == 422)
                contaSafra(m);
            else
                contaLista(m);
        } else if (Em(m, b.titulos)) {
            ativa(b.abaTitulo);
            if (b.banco == 422) {
                if (auto* a = j.Controle<ui::TabSheet>(QString::fromLatin1(b.abaTitulo)))
                    a->setCaption(QStringLiteral("Liquidação de cobrança"));
                // Fills these two only when empty, so a choice already made for a settlement
                // stays. contaSafra() writes the same columns unconditionally.
                if (q().fieldByName("TIPO_DOCUMENTO").asString().isEmpty())
                    j.Escreve(QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("OUT"));
                if (q().fieldByName("INDICATIVO_FORMA_PAGAMENTO").asString().isEmpty())
                    j.Escreve(QStringLiteral("INDICATIVO_FORMA_PAGAMENTO"), QStringLiteral("01"));
            }
            j.MontaGradeCamposBoleto();
            // With a bank in the edit the full exit runs and may propose a barcode type; without
            // one only the labels are refreshed.
            if (auto* e = qobject_cast<QLineEdit*>(comSufixo("dbeCodBancoBoleto")); e && !e->text().isEmpty())
                bancoBoletoExit();
            else
                rotulosBoleto();
        } else if (Em(m, b.pix) && b.abaPix) {
            ativa(b.abaPix);
            // Code 45 opens the key and its kind and locks the QR code; 47 does the reverse, so
            // just one of the two can be typed.
            const bool transferencia = m == QLatin1String("45");
            if (QWidget* g = comSufixo("pixTipoChave")) g->setEnabled(transferencia);
            if (auto* c = qobject_cast<ui::DBMemo*>(comSufixo("pixChave"))) {
                c->setEnabled(transferencia);
                c->dataLink().setReadOnly(!transferencia);
            }
            if (auto* c = qobject_cast<ui::DBMemo*>(comSufixo("pixQRCode"))) {
                c->setEnabled(!transferencia);
                c->dataLink().setReadOnly(transferencia);
            }
            j.Escreve(QStringLiteral("FINALIDADE_DOC"), QStringLiteral("01"));
        } else if (m == QLatin1String("11") && b.abaContas) {
            ativa(b.abaContas);
            // Sicoob's layout group goes by another key. A missing group or the first option gives
            // "B", any other position "L".
            auto* g = qobject_cast<ui::DBRadioGroup*>(
                comSufixo(b.banco == 756 ? "rgTipoLayoutTributos" : "rgTipoLayoutCtaTriComCodigoBarra"));
            j.ControlaEdicaoCodigoBarraTributo(!g || g->itemIndex() == 0 ? QStringLiteral("B") : QStringLiteral("L"));
        } else if (Em(m, b.tributos) && b.abaTributo) {
            ativa(b.abaTributo);
            // The reference and payment-code controls are shown for 16 alone. They are set on each
            // run, so going from 16 to 17 hides them again.
            const bool darf = m == QLatin1String("16");
            for (const QString& n : controlesDarf())
                if (QWidget* c = w(n)) c->setVisible(darf);
            if (QWidget* f = w(b.painelFavorecido)) f->setVisible(false);
            // The label and the length limit must agree: 16 and 18 take a full date of 8 digits,
            // while the other tax codes, such as 17, take month and year in 6.
            const bool data = Em(m, "16 18");
            if (auto* l = qobject_cast<QLabel*>(comSufixo("lblDataExercicio")))
                l->setText(data ? QStringLiteral("Exercício (DDMMAAAA)") : QStringLiteral("Exercício (MMAAAA)"));
            if (auto* e = qobject_cast<QLineEdit*>(comSufixo("dbeExercicio"))) e->setMaxLength(data ? 8 : 6);
        }
    }

    // The reference-number and payment-code controls of the tax sub-tab.
    QStringList controlesDarf() const {
        // Builds names rather than widgets; the caller looks each one up and skips those the bank
        // does not have.
        QStringList r;
        for (const char* chave : {"lblTributoNumeroReferencia", "edtTributoNumeroReferencia", "lblTributoCodPagamento",
                                  "edtTributoCodPagamento", "btnTributoCodPagamento", "ettTributoCodPagamento"})
            r << TF_Titulo_Pagar_Detalhe_Modalidade::NomeControle(S(), QString::fromLatin1(chave));
        return r;
    }

    // Opens everything first and then restricts by code, so restrictions from the previous
    // modality do not linger.
    void contaLista(const QString& m) const {
        QWidget* camara = grupoCamara();
        if (camara) camara->setEnabled(true);
        if (b.banco == 41) {
            pixBanrisulHabilitado(false);
            contaEditavel(true);
        }
        // Runs after the fields are opened and only for a positive stored number. It goes through
        // the catching version, so an unknown bank does not stop the steps below.
        if (q().fieldByName("CODIGO_BANCO_FORNECEDOR").asInteger() > 0) bancoCreditoNaAba();
        // The clearing house of these codes is fixed by the rule, so the user may not pick
        // another.
        if (camara && Em(m, b.camaraTabela)) camara->setEnabled(false);
        if (b.banco == 41) {
            // Banrisul's values are written in any row state: 03 and 05 give 700, 41 and 43 give
            // 018, 45 gives 009. Codes 01 and 10 match none of these and keep what the column
            // holds.
            if (Em(m, "03 05"))
                escreveEditando(QStringLiteral("700"));
            else if (Em(m, "41 43"))
                escreveEditando(QStringLiteral("018"));
            else if (m == QLatin1String("45")) {
                pixBanrisulHabilitado(true);
                escreveEditando(QStringLiteral("009"));
            }
            // Has to be last: it reads whether the key-kind group is enabled, which was settled
            // just above, and may lock the account that was opened at the start.
            tipoChaveClick();
            return;
        }
        // Sofisa and Sicoob: a stored mode gets its clearing house here, a new one from the field rule.
        if (Em(m, b.camaraTabela)) {
            // Code 03 gives 700 and the rest of the group, such as 41, gives 018. On a row being
            // inserted nothing is written here, and campos() sets the same values.
            if (q().state() == db::State::Edit)
                j.Escreve(QStringLiteral("CODIGO_COMPENSACAO"),
                          m == QLatin1String("03") ? QStringLiteral("700") : QStringLiteral("018"));
        } else {
            // Codes outside the group carry no clearing house, so a value left from an earlier
            // modality is removed whatever the row state; Sicoob's 05 is one such case.
            j.Escreve(QStringLiteral("CODIGO_COMPENSACAO"), QVariant());
        }
    }
    // Writes without testing the row state itself.
    void escreveEditando(const QString& camara) const { j.Escreve(QStringLiteral("CODIGO_COMPENSACAO"), camara); }

    void contaSafra(const QString& m) const {
        // A cheque has no clearing house: its panel is hidden and the column is not written. The
        // caption is set both ways because the same sub-tab serves all four codes.
        const bool cheque = m == QLatin1String("CHQ");
        if (QWidget* p = comSufixo("pnlCamaraCompensacao")) p->setVisible(!cheque);
        if (auto* a = j.Controle<ui::TabSheet>(QString::fromLatin1(b.abaConta)))
            a->setCaption(cheque ? QStringLiteral("Cheque Administrativo")
                                 : QStringLiteral("DOC / TED / Crédito em Conta"));
        if (!cheque) {
            // Derived from the modality: DOC gives 01, TED gives 02, and CC, the one code left,
            // gives 03. The group is then disabled so that the two cannot drift apart.
            j.Escreve(QStringLiteral("CODIGO_COMPENSACAO"), m == QLatin1String("DOC")   ? QStringLiteral("01")
                                                            : m == QLatin1String("TED") ? QStringLiteral("02")
                                                                                        : QStringLiteral("03"));
            if (QWidget* g = grupoCamara()) g->setEnabled(false);
        }
        contaEditavel(true);
        if (q().fieldByName("CODIGO_BANCO_FORNECEDOR").asInteger() > 0) bancoCreditoNaAba();
        // Written on each run, replacing whatever the columns held.
        j.Escreve(QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("OUT"));
        j.Escreve(QStringLiteral("INDICATIVO_FORMA_PAGAMENTO"), QStringLiteral("01"));
    }

    void limpaCodigoDigitado() const {
        // Only a plain edit is cleared by hand. A data-bound one shows its column, so it is left
        // to the code that empties columns.
        if (auto* e = qobject_cast<QLineEdit*>(comSufixo("edtCodBar")); e && !qobject_cast<ui::DBEdit*>(e)) e->clear();
    }

    void campos() const {
        db::DataSet& r = q();
        // Only a row being inserted gets defaults and emptied columns; a stored payment passes
        // through here unchanged.
        if (r.state() != db::State::Insert) return;
        const QString m = codigo();
        j.Escreve(QStringLiteral("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("F"));
        j.Escreve(QStringLiteral("TIPO_CONTRIBUINTE"), 2);
        // A bank number of "0" stands for no bank and is stored as null, so that later tests for
        // an empty bank see it as such.
        if (r.fieldByName("CODIGO_BANCO_FORNECEDOR").asString() == QLatin1String("0"))
            j.Escreve(QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QVariant());
        // Safra sets its two defaults before its own branch. camposSafra() relies on this and must
        // not empty them.
        if (b.banco == 422) {
            j.Escreve(QStringLiteral("INDICATIVO_FORMA_PAGAMENTO"), QStringLiteral("01"));
            j.Escreve(QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("OUT"));
            camposSafra(m);
            return;
        }
        // First of the four groups, tried in order. A code in none of them, such as "11", keeps
        // only the common defaults written above.
        if (Em(m, b.contasCampos)) {
            if (QWidget* g = grupoCamara()) g->setEnabled(true);
            for (const char* c : {"slip", "fgts", "tax", "inss"}) esvazia(c);
            // INDICATIVO_FORMA_PAGAMENTO is emptied here and becomes "01" further down, so it does
            // not keep a value from the previous modality.
            j.EsvaziaColunas({QStringLiteral("INDICATIVO_FORMA_PAGAMENTO"), QStringLiteral("VALOR_DOCUMENTO")});
            limpaCodigoDigitado();
            // Compares the previous modality with this one's group. Going from 30 to 01 clears the
            // barcode type, going from 03 to 41 keeps it, and so does the first run, when no
            // modality is remembered yet. V_ModalidadePagamento must therefore be updated only
            // after this line.
            if (!j.V_ModalidadePagamento.isEmpty() && !Em(j.V_ModalidadePagamento, b.limpezaTipo)) esvaziaTipoCodBar();
            j.Q_Grid.close();
            const std::pair<const char*, const char*> padroes[] = {
                {"FINALIDADE_TED", "5"}, {"FINALIDADE_DOC", "20"}, {"COMP_TIPO_SERVICO", "01"}};
            // Sofisa and Sicoob get the three values afresh on each run; Banrisul gets them only
            // where the column is empty.
            for (const auto& [coluna, valor] : padroes)
                if (b.forcaTransferencia || r.fieldByName(coluna).asString().isEmpty())
                    j.Escreve(QString::fromLatin1(coluna), QString::fromLatin1(valor));
            if (r.fieldByName("INDICATIVO_FORMA_PAGAMENTO").asString().trimmed().isEmpty())
                j.Escreve(QStringLiteral("INDICATIVO_FORMA_PAGAMENTO"), QStringLiteral("01"));
            // Code 03 gives 700 and any other code of this group gives 018, Banrisul's 10
            // included. A code outside it gets null.
            if (Em(m, b.camaraCampos)) {
                if (QWidget* g = grupoCamara()) g->setEnabled(false);
                j.Escreve(QStringLiteral("CODIGO_COMPENSACAO"),
                          m == QLatin1String("03") ? QStringLiteral("700") : QStringLiteral("018"));
            } else {
                j.Escreve(QStringLiteral("CODIGO_COMPENSACAO"), QVariant());
            }
            j.V_ModalidadePagamento = m;
            // Must follow the block above, which has just set the clearing house to null for 45;
            // pixBanrisul() then writes 009.
            if (b.banco == 41 && m == QLatin1String("45")) pixBanrisul();
        } else if (Em(m, b.titulosCampos)) {
            for (const char* c : {"transfer", "fgts", "tax", "inss", "slip"}) esvazia(c);
            // FINALIDADE_DOC is not part of the "transfer" group, so it is overwritten here by
            // name.
            j.Escreve(QStringLiteral("FINALIDADE_DOC"), QStringLiteral("3"));
            j.V_ModalidadePagamento = m;
        } else if (Em(m, b.tributosCampos)) {
            esvazia("transfer");
            esvazia("slip");
            esvaziaTipoCodBar();
            j.EsvaziaColunas({QStringLiteral("VALOR_DOCUMENTO")});
            limpaCodigoDigitado();
            j.Q_Grid.close();
            // Only 16 keeps its reference number and INSS parameters. The "tax" and "fgts" groups
            // are not emptied, since these modalities may use them.
            if (m != QLatin1String("16")) {
                j.EsvaziaColunas({QStringLiteral("NUMERO_REFERENCIA_TRIBUTO")});
                esvazia("inss");
            }
            j.Escreve(QStringLiteral("FINALIDADE_DOC"), QStringLiteral("3"));
            j.V_ModalidadePagamento = m;
        } else if (Em(m, b.pix)) {
            // The rule reruns on every tab show and FGTS change: only a new
            // modality clears the key the clerk typed.
            if (j.V_ModalidadePagamento != m) {
                // On the first run the remembered modality is empty and so counts as different:
                // the columns are cleared once. After that 45 followed by 45 keeps the key, and 45
                // followed by 47 clears it.
                esvazia("bank");
                j.EsvaziaColunas({QStringLiteral("TIPO_CHAVE"), QStringLiteral("CHAVE_PIX"),
                                  QStringLiteral("PIX_QRCODE"), QStringLiteral("LINHA_DIGITAVEL_BLOCO1"),
                                  QStringLiteral("LINHA_DIGITAVEL_BLOCO2"), QStringLiteral("LINHA_DIGITAVEL_BLOCO3"),
                                  QStringLiteral("LINHA_DIGITAVEL_BLOCO4"), QStringLiteral("DATA_VENCIMENTO_BOLETO"),
                                  QStringLiteral("DATA_PAGAMENTO_BOLETO")});
            }
            j.V_ModalidadePagamento = m;
        }
    }

    void pixBanrisul() const {
        db::DataSet& r = q();
        j.Escreve(QStringLiteral("CODIGO_COMPENSACAO"), QStringLiteral("009"));
        auto* g = qobject_cast<ui::DBRadioGroup*>(comSufixo("rgTipoChavePix"));
        // Kind "05" pays by bank data, so the typed account stays. With any other kind, or no
        // group at all, the account and the key are dropped together.
        if (!g || g->value() != QLatin1String("05")) {
            esvazia("bank");
            j.EsvaziaColunas({QStringLiteral("TIPO_CHAVE"), QStringLiteral("CHAVE_PIX")});
        }
        j.EsvaziaColunas({QStringLiteral("PIX_QRCODE"), QStringLiteral("LINHA_DIGITAVEL_BLOCO1"),
                          QStringLiteral("LINHA_DIGITAVEL_BLOCO2"), QStringLiteral("LINHA_DIGITAVEL_BLOCO3"),
                          QStringLiteral("LINHA_DIGITAVEL_BLOCO4"), QStringLiteral("DATA_VENCIMENTO_BOLETO"),
                          QStringLiteral("DATA_PAGAMENTO_BOLETO")});
        // Comes after the emptying, so a dropped key and its kind are filled again from the
        // supplier; values that survived are left alone.
        for (const char* c : {"CHAVE_PIX", "TIPO_CHAVE"})
            if (r.fieldByName(c).asString().isEmpty()) j.Escreve(QString::fromLatin1(c), j.CampoFornecedor(c));
        // Last, because the key kind may just have changed and decides whether the account can be
        // edited.
        tipoChaveClick();
    }

    void camposSafra(const QString& m) const {
        if (Em(m, b.contasCampos)) {
            for (const char* c : {"slip", "fgts", "tax", "inss"}) esvazia(c);
            // CODIGO_COMPENSACAO is not touched in this branch; contaSafra() sets it from the
            // modality.
            j.EsvaziaColunas({QStringLiteral("VALOR_DOCUMENTO"), QStringLiteral("FINALIDADE_DOC")});
            limpaCodigoDigitado();
            j.Q_Grid.close();
            j.V_ModalidadePagamento = m;
        } else if (Em(m, b.titulosCampos)) {
            // Listed one by one rather than with the "transfer" group, which also holds
            // INDICATIVO_FORMA_PAGAMENTO: emptying that would undo the "01" that campos() has just
            // written.
            j.EsvaziaColunas({QStringLiteral("CODIGO_COMPENSACAO"), QStringLiteral("COMP_TIPO_SERVICO"),
                              QStringLiteral("FINALIDADE_TED"), QStringLiteral("FINALIDADE_DOC")});
            esvaziaTipoCodBar();
            for (const char* c : {"fgts", "tax", "inss", "slip"}) esvazia(c);
            j.V_ModalidadePagamento = m;
        }
    }
};

namespace {
// Single entry for the public methods below: true runs the tab rule, false the field rule. A
// number not in kBancos does nothing, without any message.
void Regras(TF_Titulo_Pagar_Detalhe_Modalidade& j, int banco, bool abas) {
    const BancoLista* b = Banco(banco);
    if (!b) return;
    RegrasListaBanco r{j, *b};
    if (abas)
        r.abas();
    else
        r.campos();
}
} // namespace

// Binds the three exits of each listed bank. A handler builds its rules object anew on each exit,
// so it always works on the window's current row.
void TF_Titulo_Pagar_Detalhe_Modalidade::LigaBancosFornecedorLista() {
    for (const BancoLista& b : kBancos) {
        const QString S = QString::fromLatin1(b.sufixo);
        // Captured as a pointer to the table row, which outlives the handlers; a reference to the
        // loop variable's local copies, such as S, would not.
        const BancoLista* banco = &b;
        ui::bindExit(ControleBanco(S, "dbeCodBancoBoleto"), this, [this, banco] {
            zelta::RegrasListaBanco{*this, *banco}.bancoBoletoExit();
        });
        ui::bindExit(ControleBanco(S, "dbeTipoCodBar"), this, [this, banco] {
            zelta::RegrasListaBanco{*this, *banco}.tipoCodBarExit();
        });
        // Here an unknown bank's Abort leaves the handler, unlike in the tab rule, where it is
        // caught.
        ui::bindExit(ControleBanco(S, "dbeCodBancoForn"), this, [this, banco] {
            zelta::RegrasListaBanco{*this, *banco}.bancoCreditoExit();
        });
    }
}

// Reruns the account lock when the key kind changes, without going through the whole tab rule.
void TF_Titulo_Pagar_Detalhe_Modalidade::TipoChaveBanrisulClick() {
    if (const BancoLista* b = Banco(41)) zelta::RegrasListaBanco{*this, *b}.tipoChaveClick();
}

// The rules come in pairs for each bank, and neither calls the other. The number passed must match
// a row of kBancos.
void TF_Titulo_Pagar_Detalhe_Modalidade::ControlaAbasBanrisul() { Regras(*this, 41, true); }
void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaCamposBanrisul() { Regras(*this, 41, false); }
void TF_Titulo_Pagar_Detalhe_Modalidade::ControlaAbasSafra() { Regras(*this, 422, true); }
void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaCamposSafra() { Regras(*this, 422, false); }
void TF_Titulo_Pagar_Detalhe_Modalidade::ControlaAbasSofisa() { Regras(*this, 637, true); }
void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaCamposSofisa() { Regras(*this, 637, false); }
void TF_Titulo_Pagar_Detalhe_Modalidade::ControlaAbasSicoob() { Regras(*this, 756, true); }
void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaCamposSicoob() { Regras(*this, 756, false); }

} // namespace zelta
