// The modality choice of the payment-mode window: what each paying bank's
// combo writes besides the code (the defaults its remittance file needs, the
// fields the modality cannot use emptied), one table per bank read by one
// routine; and the small handlers of the same decisions: the FGTS boxes, the
// clearing-house groups, the layout groups and a few field exits.
#include "payables/paymentmode/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "frame/U_ZELTA.h"
#include "payables/paymentmode/U_Titulo_Pagar_Modalidade_Listas.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "payables/titles/U_Titulo_Pagar_Modalidade_Regras.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"

#include <QAbstractButton>
#include <QLabel>

namespace zelta {

namespace {

// The values are separate bits, so a row can combine them: Itaú's "45" carries PixTransferencia |
// FinalidadePix, 1 + 4 = 5. A new mark needs the next free power of two.
enum MarcaEscolha : unsigned {
    PixTransferencia = 1, // the PIX transfer: the supplier's key, no bank data, no QR code
    PixQrCode = 2,        // the PIX QR code: no bank data, no key
    FinalidadePix = 4,    // Itaú: the PIX purpose "Fornecedores"
    SemObservacao = 8,    // Santander: the modality sends no electronic-payment remark
    ContaSantander = 16,  // Santander: the payee needs an account at the bank
    FgtsReal = 32,        // Real: purpose by the FGTS flag, on insert
    LimpaFavorecido = 64, // Real: the favoured name and type emptied
    Padrao399 = 128,      // HSBC: an empty payee bank becomes 399
    Esvazia399 = 256,     // HSBC: a payee bank 399 is emptied
};

// What one modality of a bank's list writes. Column lists are separated by
// blanks and may use the short names of ExpandeColunas; values are "COLUMN=value".
struct Efeito {
    // Compared as text with the code of the modality, so the leading zero counts: "02" is not "2".
    const char* codigo;
    // Columns emptied before this row writes anything, in insert and in edit.
    const char* esvazia;
    // Values written whenever the modality is chosen, also over what an existing row holds.
    const char* sempre;
    // Values written only into a new row, so choosing a modality on a stored one keeps what the
    // user had there.
    const char* insercao;
    int bancoFavorecido; // written into CODIGO_BANCO_FORNECEDOR, 0 none
    // MarcaEscolha bits for what a column list cannot express, such as a message, a lookup or a
    // condition on another field.
    unsigned marcas;
};

// One bank's list: what every choice does first, then its rows.
struct ListaEscolha {
    int banco;
    int leiaute;       // -1 any, 0 Bradesco's older layout, 1 CNAB 240
    // Unlike the defaults in the next field, this emptying also happens on a stored row that is
    // being edited.
    const char* antes; // emptied before anything else
    // Defaults for a new row, whatever the modality. They are written before the modality's own
    // row, which can therefore overrule or empty them.
    const char* insercao;
    bool passoInss;     // the GPS parameter kept only for the DARF normal ("16")
    bool controla;      // ends with ControlaAbasPorBanco
    // Read only for rows with a PIX mark, so a list that gains such a row must name its sub-tab
    // here; otherwise null will do.
    const char* abaPix; // the PIX sub-tab
    const char* oculta; // a sub-tab whose tab is hidden before the screen rules run
    std::vector<Efeito> efeitos;
};

// The table is built at the first call and lives as long as the program. ListaDoBanco and Aplica
// return pointers into it, so it must not be changed afterwards.
const std::vector<ListaEscolha>& Listas() {
    static const std::vector<ListaEscolha> l = {
        {237,
         1,
         "",
         "TIPO_PESSOA_FAVORECIDO=F TIPO_CONTRIBUINTE=2 FINALIDADE_DOC=01",
         true,
         true,
         "TabPix",
         nullptr,
         {{"02", "conta4", "", "", 0, 0}, {"45", "", "", "", 0, PixTransferencia}, {"47", "", "", "", 0, PixQrCode}}},
        {341,
         -1,
         "",
         "TIPO_PESSOA_FAVORECIDO=F TIPO_CONTRIBUINTE=2 FINALIDADE_DOC=20",
         true,
         true,
         "tbPIX",
         "TabCreditoCCItau",
         {{"02", "conta4", "", "", 0, 0},
          {"10", "conta4", "", "", 0, 0},
          {"45", "", "", "", 0, PixTransferencia | FinalidadePix},
          {"47", "", "", "", 0, PixQrCode | FinalidadePix}}},
        {33,
         -1,
         "inss",
         "FINALIDADE_DOC=20",
         true,
         true,
         nullptr,
         nullptr,
         {{"01", "", "CODIGO_COMPENSACAO=000", "", 0, ContaSantander},
          {"03", "", "CODIGO_COMPENSACAO=700", "", 0, 0},
          {"05", "", "", "", 0, 0},
          {"10", "conta4", "", "", 0, 0},
          {"20", "", "", "", 0, 0},
          {"11", "", "", "", 0, SemObservacao},
          {"16", "", "", "", 0, SemObservacao},
          {"17", "", "", "", 0, SemObservacao},
          {"18", "", "", "", 0, SemObservacao},
          {"22", "", "", "", 0, SemObservacao},
          {"23", "", "", "", 0, SemObservacao},
          {"24", "", "", "", 0, SemObservacao},
          {"25", "", "", "", 0, SemObservacao},
          {"26", "", "", "", 0, SemObservacao},
          {"27", "", "", "", 0, SemObservacao},
          {"30", "", "", "", 0, SemObservacao},
          {"31", "", "", "", 0, SemObservacao},
          {"35", "", "", "", 0, SemObservacao}}},
        {356,
         -1,
         "inss",
         "TIPO_PESSOA_FAVORECIDO=F TIPO_CONTRIBUINTE=2 FINALIDADE_DOC=20",
         false,
         true,
         nullptr,
         nullptr,
         {{"01", "contribuinte", "", "", 356, 0},
          {"02", "conta2 contribuinte", "", "", 0, 0},
          {"03", "contribuinte", "", "", 0, 0},
          {"10", "conta2 contribuinte", "", "", 356, 0},
          {"11", "", "", "", 0, FgtsReal},
          {"16", "", "", "FINALIDADE_DOC=22", 0, LimpaFavorecido},
          {"17", "", "", "FINALIDADE_DOC=22", 0, LimpaFavorecido},
          {"18", "", "", "FINALIDADE_DOC=22 CODIGO_RECEITA_TRIBUTO=6106 VALOR_RECEITA_BRUTA_ACUMULADA=0", 0,
           LimpaFavorecido},
          {"20", "", "", "", 0, LimpaFavorecido},
          {"22", "", "", "FINALIDADE_DOC=22", 0, LimpaFavorecido},
          {"23", "", "", "FINALIDADE_DOC=22", 0, LimpaFavorecido},
          {"24", "", "", "FINALIDADE_DOC=22", 0, LimpaFavorecido},
          {"25", "", "", "FINALIDADE_DOC=22", 0, LimpaFavorecido},
          {"26", "", "FINALIDADE_DOC=22", "", 0, LimpaFavorecido},
          {"27", "", "FINALIDADE_DOC=22 NUMERO_PARCELA_NOTIFICACAO=5", "", 0, LimpaFavorecido},
          {"30", "", "FINALIDADE_DOC=98", "", 0, 0},
          {"31", "contribuinte", "FINALIDADE_DOC=98", "", 0, 0},
          {"41", "contribuinte", "", "", 0, 0},
          {"43", "contribuinte", "", "", 0, 0}}},
        {1,
         -1,
         "inss",
         "TIPO_PESSOA_FAVORECIDO=F FINALIDADE_DOC=20",
         false,
         true,
         nullptr,
         nullptr,
         {{"01", "contribuinte", "", "", 1, 0},
          {"02", "conta2 contribuinte", "", "", 0, 0},
          {"03", "contribuinte", "", "", 0, 0},
          {"04", "contribuinte", "FINALIDADE_DOC=30", "", 0, 0},
          {"05", "", "", "FINALIDADE_DOC=20", 0, 0},
          {"10", "banco6", "", "", 0, 0},
          {"30", "", "", "FINALIDADE_DOC=98", 0, 0},
          {"31", "", "", "FINALIDADE_DOC=98", 0, 0},
          {"11", "", "", "FINALIDADE_DOC=98", 0, 0},
          {"16", "", "", "FINALIDADE_DOC=98", 0, 0},
          {"17", "", "", "FINALIDADE_DOC=98", 0, 0},
          {"18", "", "", "FINALIDADE_DOC=98 CODIGO_RECEITA_TRIBUTO=6106 VALOR_RECEITA_BRUTA_ACUMULADA=0", 0, 0},
          {"21", "", "", "FINALIDADE_DOC=98", 0, 0},
          {"22", "", "", "FINALIDADE_DOC=98", 0, 0},
          {"23", "", "", "FINALIDADE_DOC=98", 0, 0},
          {"24", "", "", "FINALIDADE_DOC=98", 0, 0}}},
        {409,
         -1,
         "inss",
         "TIPO_PESSOA_FAVORECIDO=F CODIGO_COMPENSACAO=5",
         false,
         true,
         nullptr,
         nullptr,
         {{"01", "contribuinte", "", "FINALIDADE_DOC=2", 0, 0},
          {"02", "contribuinte", "", "FINALIDADE_DOC=2 CODIGO_COMPENSACAO=5", 409, 0},
          {"03", "contribuinte FINALIDADE_DOC", "", "", 409, 0},
          {"04", "contribuinte", "", "FINALIDADE_DOC=7", 409, 0},
          {"30", "contribuinte", "", "", 0, 0},
          {"31", "contribuinte", "FINALIDADE_DOC=9", "", 0, 0},
          {"05", "", "TIPO_CONTRIBUINTE=1 FINALIDADE_DOC=6", "CODIGO_RECEITA_TRIBUTO=6106", 0, 0},
          {"06", "", "TIPO_CONTRIBUINTE=1 FINALIDADE_DOC=6", "", 0, 0},
          {"07", "", "TIPO_CONTRIBUINTE=1 FINALIDADE_DOC=6", "", 0, 0}}},
        {745,
         -1,
         "inss FINALIDADE_DOC CODIGO_COMPENSACAO",
         "TIPO_PESSOA_FAVORECIDO=F",
         false,
         true,
         nullptr,
         nullptr,
         {{"071", "CODIGO_FILIAL", "", "", 0, 0},
          {"072", "CODIGO_FILIAL", "", "", 0, 0},
          {"081", "CODIGO_FILIAL", "", "", 0, 0},
          {"083", "CODIGO_FILIAL", "", "", 0, 0}}},
        {399,
         -1,
         "",
         "",
         false,
         false,
         nullptr,
         nullptr,
         {{"01", "inss", "", "TIPO_CONTA=1", 0, Padrao399},
          {"02", "inss", "", "", 0, Padrao399},
          {"03", "inss", "", "", 0, 0},
          {"05", "inss", "TIPO_CONTA=2", "", 0, Padrao399},
          {"07", "inss", "", "", 0, Padrao399},
          {"34", "", "FINALIDADE_DOC=95", "", 0, Padrao399},
          {"30", "", "TIPO_CONTA=1 FINALIDADE_DOC=1", "", 0, Padrao399},
          {"31", "", "TIPO_CONTA=1 FINALIDADE_DOC=1", "", 0, Esvazia399}}},
        {237,
         0,
         "",
         "",
         false,
         false,
         nullptr,
         nullptr,
         {{"01", "INSTRUCAO", "", "TIPO_DOCUMENTO=05", 0, 0}, {"07", "", "", "CAMPO_LIVRE=C", 0, 0}}},
    };
    return l;
}

// Turns a blank-separated list into column names. Words other than the five short names pass
// unchanged, so both kinds can be mixed: "banco6 PIX_QRCODE" gives seven columns.
QStringList ExpandeColunas(const char* lista) {
    QStringList r;
    // Skipping empty parts makes an empty list yield no columns at all, instead of one column
    // without a name.
    for (const QString& c : QString::fromLatin1(lista).split(u' ', Qt::SkipEmptyParts)) {
        if (c == QLatin1String("conta4"))
            r << QStringLiteral("CODIGO_AGENCIA_FORNECEDOR") << QStringLiteral("DIGITO_AGENCIA_FORNECEDOR")
              << QStringLiteral("CONTA_CORRENTE_FORNECEDOR") << QStringLiteral("DIGITO_CONTA_FORNECEDOR");
        else if (c == QLatin1String("conta2"))
            r << QStringLiteral("CONTA_CORRENTE_FORNECEDOR") << QStringLiteral("DIGITO_CONTA_FORNECEDOR");
        else if (c == QLatin1String("banco6"))
            r << QStringLiteral("CODIGO_BANCO_FORNECEDOR") << QStringLiteral("BANCO_CREDITO")
              << ExpandeColunas("conta4");
        else if (c == QLatin1String("contribuinte"))
            r << QStringLiteral("TIPO_CONTRIBUINTE") << QStringLiteral("ID_CONTRIBUINTE");
        else if (c == QLatin1String("inss"))
            r << QStringLiteral("CODIGO_PARAMETRO_PAG_INSS") << QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS");
        else
            r << c;
    }
    return r;
}

const ListaEscolha* ListaDoBanco(int banco, bool cnab240) {
    // A list with layout -1 fits both layouts. Bank 237 has two lists: with cnab240 the one marked
    // 1 is found, otherwise the one marked 0. Null for a bank without a list.
    for (const ListaEscolha& l : Listas())
        if (l.banco == banco && (l.leiaute < 0 || l.leiaute == (cnab240 ? 1 : 0))) return &l;
    return nullptr;
}

bool Editando(const db::DataSet& q) { return q.state() == db::State::Insert || q.state() == db::State::Edit; }

} // namespace

// The rows of a bank's list, on the window's row.
struct EscolhaModalidade {
    // Does the data side of a choice and returns the row it used, or null when the list has no row
    // for the code. AplicaEscolha needs that row for the remark warning.
    static const Efeito* Aplica(TF_Titulo_Pagar_Detalhe_Modalidade& j, const ListaEscolha& l, const QString& codigo);
};

// The writer behind the helpers below. Outside insert and edit it does nothing, so they can be
// called in any state without testing it themselves.
void TF_Titulo_Pagar_Detalhe_Modalidade::Escreve(const QString& coluna, const QVariant& valor) {
    db::DataSet& q = Linha();
    if (!Editando(q)) return;
    db::Field& f = q.fieldByName(coluna);
    // An empty text counts as null and clears the field. A 0 is a value and is written.
    if (valor.isNull() || valor.toString().isEmpty()) {
        if (!f.isNull()) f.clear();
        return;
    }
    // Assigns only on a real change, so choosing the same modality twice does not touch fields
    // that already hold the right value.
    if (f.isNull() || f.asString() != valor.toString()) f.setAsString(valor.toString());
}

// A null value makes Escreve clear the column, and with it come the state test and the skipping of
// columns already empty.
void TF_Titulo_Pagar_Detalhe_Modalidade::EsvaziaColunas(const QStringList& colunas) {
    for (const QString& c : colunas) Escreve(c, QVariant());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::EscreveValores(const char* pares) {
    for (const QString& p : QString::fromLatin1(pares).split(u' ', Qt::SkipEmptyParts)) {
        // Splits at the first "=": for "FINALIDADE_DOC=20" i is 14, giving the column
        // FINALIDADE_DOC and the value 20. Blanks separate the pairs, so a value in the tables
        // cannot contain one.
        const qsizetype i = p.indexOf(u'=');
        Escreve(p.left(i), p.mid(i + 1));
    }
}

// Number and name are written together; setting CODIGO_BANCO_FORNECEDOR alone would leave the name
// of the former bank beside it.
void TF_Titulo_Pagar_Detalhe_Modalidade::BancoFavorecido(int banco) {
    Escreve(QStringLiteral("CODIGO_BANCO_FORNECEDOR"), banco);
    // The bank exits show the name of the number they were given.
    Escreve(QStringLiteral("BANCO_CREDITO"), BuscaValor(QStringLiteral("ZELTA_FIN.BANCO"), QStringLiteral("NOME"),
                                                        QStringLiteral("CODIGO_BANCO"), QString(), banco));
}

// Reads one column of the supplier of the list's current title, used to propose the supplier's PIX
// key and its type.
QVariant TF_Titulo_Pagar_Detalhe_Modalidade::CampoFornecedor(const char* coluna) const {
    const QVariant fornecedor = detalhe_->Lista()->Q_TituloPagar.fieldByName("CODIGO_FORNECEDOR").value();
    return BuscaValor(QStringLiteral("ZELTA_MAT.FORNECEDOR"), QString::fromLatin1(coluna),
                      QStringLiteral("CODIGO_FORNECEDOR"), QString(), fornecedor);
}

// Entry point of the combos. It stores the code and its text, then lets the bank's table write the
// rest and the screen follow.
void TF_Titulo_Pagar_Detalhe_Modalidade::EscolheModalidade(int banco, const QString& texto) {
    db::DataSet& q = Linha();
    // Without an open edit the combo's choice has no effect on the row.
    if (!Editando(q)) return;
    // The layout takes part in the translation because bank 237 has a different list of modalities
    // in each.
    const QString codigo = modalidade::CodigoModalidade(banco, Cnab240(), texto);
    // HSBC's blank item changes nothing.
    if (codigo.isEmpty()) return;
    // Has to come before the rules: DefineModalidadeBB takes the code from this field, not from a
    // parameter.
    q.fieldByName("MODALIDADE_PAGAMENTO").setAsString(codigo);
    q.fieldByName("DESCRICAO_MODALIDADE").setAsString(texto);
    // Bank 1 applies its table through DefineModalidadeBB and leaves here, so AplicaEscolha must
    // not run as well.
    if (banco == 1) {
        DefineModalidadeBB();
        ControlaAbasPorBanco();
        return;
    }
    AplicaEscolha(banco, codigo);
}

// Applies bank 1's rules to the code already in the row, so it needs no combo text and can be
// repeated on its own.
void TF_Titulo_Pagar_Detalhe_Modalidade::DefineModalidadeBB() {
    if (BancoLinha() != 1 || !MainTable || !MainTable->active()) return;
    // The list can be dereferenced without a test: bank 1 has an entry in the table with layout
    // -1, which is found whatever the second argument. Removing that entry would break this line.
    EscolhaModalidade::Aplica(*this, *ListaDoBanco(1, false), Linha().fieldByName("MODALIDADE_PAGAMENTO").asString());
}

// Runs the table first and the screen afterwards, so the tabs are arranged for the values just
// written.
void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaEscolha(int banco, const QString& codigo) {
    const ListaEscolha* l = ListaDoBanco(banco, Cnab240());
    if (!l) {
        // A bank without a table still gets its tabs arranged; only the extra columns are left
        // alone.
        ControlaAbasPorBanco();
        return;
    }
    const Efeito* e = EscolhaModalidade::Aplica(*this, *l, codigo);
    // Comes after the table's writes, so the two columns end up empty for codes other than "16"
    // whatever was written before.
    if (l->passoInss && codigo != QLatin1String("16")) EsvaziaColunas(ExpandeColunas("inss"));
    // e is null for a code without a row, hence the test. The message is only a warning: the
    // modality stays chosen and the rest of the method goes on.
    if (e && (e->marcas & SemObservacao) &&
        !detalhe_->Lista()->Q_TituloPagar.fieldByName("OBSERVACAO_PAGFOR").asString().isEmpty())
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! O Título possui observação Pagamento Eletrônico e a "
                                               "Modalidade selecionada não permite o envio.\nPor Favor verificar."),
                                ui::mtWarning, ui::mbOK);
    // Only the list of bank 341 names such a tab.
    if (l->oculta) Controle<ui::TabSheet>(QString::fromLatin1(l->oculta))->setTabVisible(false);
    // The lists without this flag, those of bank 399 and of bank 237's older layout, go on to
    // choose the sub-tab by the code.
    if (l->controla) {
        ControlaAbasPorBanco();
        return;
    }
    // HSBC and Bradesco's older layout pick their own sub-tab.
    if (banco == 399)
        MostraHSBCNaExibicao(codigo);
    else
        MostraPagforNaExibicao(codigo);
}

// Works from the general to the particular: the list's emptying, its defaults for a new row, the
// modality's own row, and then the marks, each step free to overrule the one before. Moving a step
// changes which value survives.
const Efeito* EscolhaModalidade::Aplica(TF_Titulo_Pagar_Detalhe_Modalidade& j, const ListaEscolha& l,
                                        const QString& codigo) {
    db::DataSet& q = j.Linha();
    j.EsvaziaColunas(ExpandeColunas(l.antes));
    // Santander: the payee's bank of the stored mode, the supplier or its account.
    if (l.banco == 33 && Editando(q) && j.BancoLinha() == 33 && codigo != QLatin1String("01")) j.BancoSantander();
    // Example for a new row of bank 1 with code "11": here FINALIDADE_DOC becomes 20, and the
    // modality's own row then turns it into 98.
    if (q.state() == db::State::Insert) j.EscreveValores(l.insercao);
    const Efeito* e = nullptr;
    // A code missing from the list leaves e null, and the choice then has just the list's common
    // effects.
    for (const Efeito& x : l.efeitos)
        if (codigo == QLatin1String(x.codigo)) e = &x;
    if (e) {
        // Emptying after the list's defaults is intended to win over them: for bank 356 and code
        // "01" a new row first gets TIPO_CONTRIBUINTE=2, which "contribuinte" removes here, while
        // the kind F and purpose 20 remain.
        j.EsvaziaColunas(ExpandeColunas(e->esvazia));
        j.EscreveValores(e->sempre);
        if (q.state() == db::State::Insert) j.EscreveValores(e->insercao);
        // 0 leaves the payee's bank as it stands; another number replaces it, together with the
        // name.
        if (e->bancoFavorecido) j.BancoFavorecido(e->bancoFavorecido);
        // Overrules the purpose 20 of the list's defaults: with the FGTS flag empty or 0 it
        // becomes 98, with another value 22.
        if (e->marcas & FgtsReal && q.state() == db::State::Insert) {
            const QString fgts = q.fieldByName("PAGAMENTO_FGTS").asString();
            j.Escreve(QStringLiteral("FINALIDADE_DOC"),
                      fgts.isEmpty() || fgts == QLatin1String("0") ? QStringLiteral("98") : QStringLiteral("22"));
        }
        // Code "01" is the one for which BancoSantander was not called, so the bank compared is
        // the one the row already had. After the message bank 33 is written in any case; the user
        // is informed, not asked.
        if (e->marcas & ContaSantander && q.fieldByName("CODIGO_BANCO_FORNECEDOR").asString() != QLatin1String("33")) {
            ui::Dialogs::messageBox(QStringLiteral("Atenção !\n\nÉ necessário que o fornecedor, possua uma conta no "
                                                   "Banco Santander para efetuar o pagamento!!"),
                                    QStringLiteral(".:: Somente Transferência Bancária ::."),
                                    ui::MB_OK | ui::MB_ICONINFORMATION);
            j.BancoFavorecido(33);
        }
        // Fills only a missing bank, so one that was already entered is kept.
        if (e->marcas & Padrao399 && q.fieldByName("CODIGO_BANCO_FORNECEDOR").isNull()) j.BancoFavorecido(399);
        if (e->marcas & Esvazia399 && q.fieldByName("CODIGO_BANCO_FORNECEDOR").asString() == QLatin1String("399"))
            j.EsvaziaColunas({QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QStringLiteral("BANCO_CREDITO")});
        if (e->marcas & (PixTransferencia | PixQrCode)) {
            if (e->marcas & PixTransferencia) {
                // The supplier's key and type are proposed only where the row has none, so a key
                // typed for this payment is not replaced.
                for (const char* c : {"CHAVE_PIX", "TIPO_CHAVE"})
                    if (q.fieldByName(c).asString().isEmpty()) j.Escreve(QString::fromLatin1(c), j.CampoFornecedor(c));
                // A transfer goes by the key alone: the payee's bank, branch and account and any
                // QR code left from another modality are emptied.
                j.EsvaziaColunas(ExpandeColunas("banco6 PIX_QRCODE"));
            } else {
                // The reverse case: the QR code stays, and the key, its type and the bank data go.
                j.EsvaziaColunas(ExpandeColunas("banco6 TIPO_CHAVE CHAVE_PIX"));
            }
            // Brings the PIX sub-tab to the front of the active bank page; a tab or page control
            // that is not found is passed over.
            if (auto* aba = j.Controle<ui::TabSheet>(QString::fromLatin1(l.abaPix)))
                if (auto* paginas = j.PaginasBanco(j.PageControl1->activePage())) paginas->setActivePage(aba);
        }
        // Written in edit as well, whereas the same 20 among bank 341's defaults reaches only a
        // new row.
        if (e->marcas & FinalidadePix) j.Escreve(QStringLiteral("FINALIDADE_DOC"), QStringLiteral("20"));
    }
    // Runs last because the defaults of bank 356 set TIPO_PESSOA_FAVORECIDO to F in a new row, and
    // that must go too. Code "16", for example, ends with purpose 22 and no favoured name or kind.
    // A code without a row is treated alike.
    if (l.banco == 356 && (!e || (e->marcas & LimpaFavorecido)))
        j.EsvaziaColunas({QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QStringLiteral("TIPO_PESSOA_FAVORECIDO")});
    return e;
}

// Called by Aplica for bank 33 with codes other than "01", before the defaults are written.
void TF_Titulo_Pagar_Detalhe_Modalidade::BancoSantander() {
    db::DataSet& q = Linha();
    const QVariant seq = q.fieldByName("SEQUENCIAL_TITULO_PAGAR").value();
    // When the row has no ID yet the first query finds nothing, and the search goes on to the
    // supplier.
    const QVariant id = q.fieldByName("ID_TITULO_PAGAR_MODALIDADE").value();
    // The first that has one: the stored mode, the supplier, the supplier's first active account.
    const QVariant bancos[] = {
        db::Query::scalar(QStringLiteral("SELECT CODIGO_BANCO_FORNECEDOR FROM ZELTA_FIN.TITULO_PAGAR_MODALIDADE "
                                         "WHERE ID_TITULO_PAGAR_MODALIDADE = :ID"),
                          {{QStringLiteral("ID"), id}}),
        db::Query::scalar(QStringLiteral("SELECT F.CODIGO_BANCO FROM ZELTA_FIN.TITULO_PAGAR T, ZELTA_MAT.FORNECEDOR F "
                                         "WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQ "
                                         "AND F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"),
                          {{QStringLiteral("SEQ"), seq}}),
        db::Query::scalar(QStringLiteral("SELECT C.CODIGO_BANCO FROM ZELTA_FIN.TITULO_PAGAR T, ZELTA_MAT.FORNECEDOR F, "
                                         "ZELTA_FIN.CONTA_CORRENTE_ENTIDADE C WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQ "
                                         "AND F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR "
                                         "AND C.ID_ENTIDADE = F.ID_ENTIDADE AND C.ATIVA = 1 "
                                         "ORDER BY C.ID_CONTA_CORRENTE_ENTIDADE"),
                          {{QStringLiteral("SEQ"), seq}})};
    // The order of the array is the order of preference, and the first bank found ends the search.
    // If none of the three has one, the payee's bank in the row stays unchanged.
    for (const QVariant& banco : bancos) {
        if (banco.isNull() || banco.toString().isEmpty()) continue;
        BancoFavorecido(banco.toInt());
        return;
    }
}

} // namespace zelta

namespace zelta {

// Connects the controls by name, once their names are known to the window. The click handlers run
// through ui::runGuarded because they can throw, and Qt does not support an exception leaving a
// slot.
void TF_Titulo_Pagar_Detalhe_Modalidade::LigaEscolhas() {
    // A control that is not there gives an empty list, so the loops over it simply do nothing.
    auto botoes = [](QWidget* g) { return g ? g->findChildren<QAbstractButton*>() : QList<QAbstractButton*>(); };
    // "Pagamento de FGTS": a new mode paying FGTS is paid for a company.
    for (const char* n : {"ckPagFGTSBB", "ckPagFGTSReal", "ckPagFGTSSicoob", "ckPagFGTSSofisa", "ckPagFGTSBanrisul"})
        if (auto* ck = Controle<QAbstractButton>(QString::fromLatin1(n)))
            ui::connect(ck, &QAbstractButton::clicked, this, [this] {
                // The signal is clicked, which Qt sends for the user's action and not when a
                // program sets the check state, so loading a row does not run these rules.
                ui::runGuarded(this, [this] {
                    db::DataSet& q = Linha();
                    if (!Editando(q)) return;
                    if (q.state() == db::State::Insert &&
                        q.fieldByName("PAGAMENTO_FGTS").asString() == QLatin1String("1"))
                        Escreve(QStringLiteral("TIPO_CONTRIBUINTE"), 2);
                    // Outside the test for a new row, so the tabs follow the box on a stored mode
                    // in edit too.
                    ControlaAbasPorBanco();
                });
            });
    // Banrisul's and Safra's clearing house.
    for (const char* n : {"rgCamaraCompensacaoBanrisul", "rgCamaraCompensacaoSafra"})
        for (QAbstractButton* b : botoes(Controle(QString::fromLatin1(n))))
            ui::connect(b, &QAbstractButton::clicked, this,
                        [this] { ui::runGuarded(this, [this] { CamaraCompensacaoClick(); }); });
    // Slip layouts: the label shows the entry, the grid follows the layout.
    // Bradesco's older screen keeps its caption.
    for (const QString& nome : NomesControles("rgTipoLayout")) {
        // The suffix links the group to the label of the same screen, as it links the code entry
        // to the group in LayoutDoCodigo.
        const QString sufixo = SufixoControle(nome, "rgTipoLayout");
        auto* g = Controle<ui::DBRadioGroup>(nome);
        if (!g || sufixo == QLatin1String("Pagfor")) continue;
        auto* rotulo = qobject_cast<QLabel*>(ControleBanco(sufixo, "lblCodBar"));
        for (QAbstractButton* b : botoes(g))
            ui::connect(b, &QAbstractButton::clicked, this, [this, b, rotulo] {
                ui::runGuarded(this, [&] {
                    // The label is optional, the grid is not: it is rebuilt from the layout just
                    // chosen, with the values the row has now.
                    if (rotulo) rotulo->setText(b->text());
                    MontaGradeCamposBoleto();
                });
            });
    }
    // Bill and tax layouts: the entry decides which of the code and the typed line is edited.
    for (const char* chave : {"rgTipoLayoutCtaTriComCodigoBarra", "rgTipoLayoutTributos"})
        for (const QString& nome : NomesControles(chave)) {
            auto* g = Controle<ui::DBRadioGroup>(nome);
            if (!g) continue;
            for (QAbstractButton* b : botoes(g))
                ui::connect(b, &QAbstractButton::clicked, this, [this, g] {
                    ui::runGuarded(this, [&] {
                        // Item 0 edits the barcode; the remaining case, no item included, edits
                        // the typed line.
                        ControlaEdicaoCodigoBarraTributo(g->itemIndex() == 0 ? QStringLiteral("B")
                                                                             : QStringLiteral("L"));
                    });
                });
        }
    // A favoured name typed makes the favoured a person until its kind is chosen.
    for (const char* n : {"dbeRazaoFavorecidoPagfor", "dbeRazaoFavorecidoSofisa", "dbeRazaoFavorecidoBanrisul",
                          "dbeRazaoFavorecidoSafra"})
        ui::bindExit(Controle(QString::fromLatin1(n)), this, [this] {
            if (!Linha().fieldByName("RAZAO_SOCIAL_FAVORECIDO").asString().isEmpty())
                Escreve(QStringLiteral("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("F"));
        });
    // HSBC's account kind proposes purpose 20.
    ui::bindContainerExit(Controle(QStringLiteral("rgTipoContaHSBC")), this, [this] {
        // A purpose already in the row is kept.
        if (Linha().fieldByName("FINALIDADE_DOC").asString().isEmpty())
            Escreve(QStringLiteral("FINALIDADE_DOC"), QStringLiteral("20"));
    });
    // Bradesco Pagfor's tracking account kind: the document kind, when shown, defaults to an invoice.
    ui::bindContainerExit(Controle(QStringLiteral("cxDBRadioGroup10")), this, [this] {
        QWidget* documento = Controle(QStringLiteral("cxDBRadioGroup18"));
        // isVisibleTo asks whether the group would show once its tab does, so the answer does not
        // depend on which tab is in front at the moment.
        if (!documento || !documento->isVisibleTo(Controle(QStringLiteral("TabDDA")))) return;
        if (Linha().fieldByName("TIPO_DOCUMENTO").asString().isEmpty()) {
            Escreve(QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("01"));
            // The focus moves only when the default was written, so the user can correct it; with
            // a kind already present the tab order goes on as usual.
            FocaControle(documento);
        }
    });
    // Bradesco Pagfor's balance time: the DOC/TED kind defaults to another holder.
    ui::bindExit(Controle(QStringLiteral("ZozazoDBDateTimeEdit4")), this, [this] {
        const QString tipo = Linha().fieldByName("CAMPO_LIVRE").asString();
        // "C" and "D" are the two accepted kinds; an empty field or another text becomes "C".
        if (tipo != QLatin1String("C") && tipo != QLatin1String("D"))
            Escreve(QStringLiteral("CAMPO_LIVRE"), QStringLiteral("C"));
        // Goes to the kind in either case, also when nothing was changed.
        FocaControle(Controle(QStringLiteral("ZozazoRadioGroup2")));
    });
}

// Serves the clicks on both groups, but enables and disables only Banrisul's PIX controls.
void TF_Titulo_Pagar_Detalhe_Modalidade::CamaraCompensacaoClick() {
    db::DataSet& q = Linha();
    // This is Banrisul's group even when Safra's was clicked. Testing isEnabled keeps a value left
    // in the disabled group from being taken as a choice of PIX.
    auto* g = Controle<ui::DBRadioGroup>(QStringLiteral("rgCamaraCompensacaoBanrisul"));
    const bool pix = g && g->isEnabled() && g->value() == QLatin1String("009");
    if (g && g->isEnabled()) {
        for (const char* n : {"pnlBanrisulPix", "rgTipoChavePixBanrisul", "rgTipoContaBanrisul"})
            if (QWidget* w = Controle(QString::fromLatin1(n))) w->setEnabled(pix);
        // The memo is made read-only through its data link; the panel and the two groups above are
        // disabled instead.
        if (auto* m = Controle<ui::DBMemo>(QStringLiteral("dbmChavePixBanrisul"))) m->dataLink().setReadOnly(!pix);
    }
    const bool transferenciaPix = q.fieldByName("MODALIDADE_PAGAMENTO").asString() == QLatin1String("45");
    // The key is kept only for modality 45. This comes before the refusal below, so the key and
    // its type are already empty when the message appears.
    if (!transferenciaPix && Editando(q)) EsvaziaColunas({QStringLiteral("CHAVE_PIX"), QStringLiteral("TIPO_CHAVE")});
    // "009" is allowed with modality "45" alone; another modality gets the message and the Abort.
    if (pix && !transferenciaPix) {
        ui::Dialogs::messageBox(QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = "
                                               "\"Transferências via PIX\""),
                                kTituloOpcaoNaoDisponivel, ui::MB_OK | ui::MB_ICONINFORMATION);
        throw Abort();
    }
}

} // namespace zelta
