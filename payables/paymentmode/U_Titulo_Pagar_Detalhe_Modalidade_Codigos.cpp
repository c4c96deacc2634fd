// The slip and utility-bill code entries of the payment-mode window: the
// length and check-digit tests on leaving a slip's code, and on the bills'
// sub-tabs the split of the barcode into the record's typed-line blocks,
// due date and value, with the entry the layout choice makes editable.
#include "frame/U_ZELTA.h"
#include "payables/paymentmode/U_CodigoBarraBoleto.h"
#include "payables/paymentmode/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Convert.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <QLineEdit>
#include <QPushButton>

namespace zelta {

namespace {

// The bank tabs' name suffixes of the bills-with-barcode sub-tabs.
QString SufixoContas(int banco) {
    // A bank outside this list gets an empty suffix, which ControlaEdicaoCodigoBarraTributo takes
    // as "no bills sub-tab" and returns on.
    switch (banco) {
    case 33:
        return QStringLiteral("Santander");
    case 41:
        return QStringLiteral("Banrisul");
    case 237:
        return QStringLiteral("Bradesco");
    case 637:
        return QStringLiteral("Sofisa");
    case 756:
        return QStringLiteral("Sicoob");
    default:
        return {};
    }
}

// The four blocks of a bill's typed line, as the names table keys them.
const char* const kBlocosLinha[] = {"dbeLinhaDigitavelBloco1", "dbeLinhaDigitavelBloco2", "dbeLinhaDigitavelBloco3",
                                    "dbeLinhaDigitavelBloco4"};

// Erro and Aviso just show the text. The caller sets the focus and throws Abort itself, in that
// order, so the user lands on the entry to correct.
void Erro(const QString& texto) { ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK); }
void Aviso(const QString& texto) { ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK); }

// The name suffix of a paying bank's slip screen (its code edit "edtCodBar" + suffix).
QString SufixoBoleto(int banco, bool cnab240) {
    // Bank 237 has two slip screens: with cnab240 the suffix is "Bradesco", otherwise "Pagfor". An
    // empty suffix means the bank has no slip screen, and EditCodigoBoleto then returns null.
    switch (banco) {
    case 1:
        return QStringLiteral("BB");
    case 33:
        return QStringLiteral("Santander");
    case 41:
        return QStringLiteral("Banrisul");
    case 237:
        return cnab240 ? QStringLiteral("Bradesco") : QStringLiteral("Pagfor");
    case 341:
        return QStringLiteral("Itau");
    case 356:
        return QStringLiteral("Real");
    case 399:
        return QStringLiteral("HSBC");
    case 409:
        return QStringLiteral("Unb");
    case 422:
        return QStringLiteral("Safra");
    case 637:
        return QStringLiteral("Sofisa");
    case 745:
        return QStringLiteral("Ctb");
    case 756:
        return QStringLiteral("Sicoob");
    default:
        return {};
    }
}

// The slip screens that need the supplier's bank before a code.
bool PedeBancoFornecedor(int banco) { return banco == 41 || banco == 422 || banco == 637 || banco == 756; }

// Decides in three places how a column is handled: the type asked for when a code is cut by its
// layout, the format shown in the grid, and the conversion when the grid writes back.
bool Numerica(db::FieldType t) {
    return t == db::FieldType::Float || t == db::FieldType::Money || t == db::FieldType::Integer;
}

// The clear buttons and the grid's write-back do nothing to a row that is not being edited, while
// the exits that store a code call edit() first. Keep that difference when adding a writer.
bool Editando(const db::DataSet& q) { return q.state() == db::State::Insert || q.state() == db::State::Edit; }

} // namespace

// The issue date belongs to the title, so it is read from the list's query and not from the
// modality row. The barcode routines for bills take it together with the code when they work on
// the due date.
QDate TF_Titulo_Pagar_Detalhe_Modalidade::EmissaoTitulo() const {
    return detalhe_->Lista()->Q_TituloPagar.fieldByName("DATA_EMISSAO").asDateTime().date();
}

// Binds by the names in controles_, so an entry gets its handler through its name prefix alone. A
// new code entry named after the same pattern needs no further line here.
void TF_Titulo_Pagar_Detalhe_Modalidade::LigaCodigosBarra() {
    for (auto it = controles_.cbegin(); it != controles_.cend(); ++it) {
        const QString nome = it.key();
        if (nome.startsWith(QLatin1String("dbeLinhaDigitavelBloco"))) {
            auto* e = qobject_cast<ui::DBEdit*>(it.value());
            ui::bindExit(e, this, [this, e] { BlocoLinhaDigitavelExit(e); });
            continue;
        }
        auto* e = qobject_cast<QLineEdit*>(it.value());
        // Past the typed-line blocks, only entries not bound to a column go on; their text reaches
        // the record through the exit handlers.
        if (!e || qobject_cast<ui::DBEdit*>(e)) continue;
        // The longer prefix has to be tested first: "edtCodBarContas" also starts with
        // "edtCodBar", and a bill's entry would otherwise get the slip's tests.
        if (nome.startsWith(QLatin1String("edtCodBarContas"))) {
            ui::bindExit(e, this, [this, e] { CodigoBarraContasExit(e); });
        } else if (nome.startsWith(QLatin1String("edtCodBar")) || nome == QLatin1String("ed_Codigo_Barra")) {
            ui::bindExit(e, this, [this, e] { CodigoBoletoExit(e); });
            // Enter fills the record by the layout; the key goes on as typed.
            ui::bindKeyDown(e, this, [this, e](QObject*, int& key, Qt::KeyboardModifiers) {
                if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
                QString texto = e->text();
                // The trim works on a local copy and merely decides whether there is a code at
                // all. SetarCodBarraBoleto reads the entry again.
                if (e->objectName() == QLatin1String("edtCodBarCtb")) texto = texto.trimmed();
                // A lone "!" counts as no code, here as in SetarCodBarraBoleto.
                if (!texto.isEmpty() && texto != QLatin1String("!")) SetarCodBarraBoleto();
            });
        }
    }
    // The clear buttons: a slip's code (the row untouched), a bill's barcode
    // (and the row's while it is edited), a bill's typed line (its four blocks
    // and the row's line while it is edited).
    auto limpa = [this](const QString& s, const char* chave) {
        // Builds the button's name from key and suffix. The result is tested for null at each use,
        // so one list of suffixes can serve the three kinds of button.
        return Controle<QAbstractButton>(NomeControleSe(s, QString::fromLatin1(chave)));
    };
    for (const char* s : {"BB", "Pagfor", "HSBC", "Real", "Unb", "Ctb", "Itau", "Santander", "Bradesco", "Sicoob",
                          "Banrisul", "Safra", "Sofisa"}) {
        const QString S = QString::fromLatin1(s);
        if (auto* b = limpa(S, "limpaBoleto"))
            ui::bindClick(b, this, [this, S] {
                // The entry is looked up at the click from S, which the lambda holds by value
                // because the loop's own string is gone by then.
                auto* e = qobject_cast<QLineEdit*>(ControleBanco(S, "edtCodBar"));
                e->clear();
                e->setFocus();
            });
        if (auto* b = limpa(S, "limpaContas"))
            ui::bindClick(b, this, [this, S] {
                auto* e = qobject_cast<QLineEdit*>(ControleBanco(S, "edtCodBarContas"));
                e->clear();
                e->setFocus();
                // The entry is emptied in any state, but the column only while the row is in
                // insert or edit; clearing does not put a browsed row into edit.
                if (Editando(Linha())) Linha().fieldByName("CODIGO_BARRA_BOLETO").clear();
            });
        if (auto* b = limpa(S, "limpaLinha"))
            ui::bindClick(b, this, [this, S] {
                // n runs from 1 to 4 because the columns are numbered so; the names table starts
                // at 0, hence n - 1.
                for (int n = 1; n <= 4; ++n)
                    if (auto* e = qobject_cast<ui::DBEdit*>(ControleBanco(S, kBlocosLinha[n - 1]))) {
                        e->clear();
                        if (Editando(Linha()))
                            Linha().fieldByName(QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(n)).clear();
                    }
                // The joined line is a column of its own beside the four blocks and has to be
                // emptied with them, or the row would keep a line its blocks no longer show.
                if (Editando(Linha())) Linha().fieldByName("LINHA_DIGITAVEL_BOLETO").clear();
            });
    }
}

// Goes from the entry to its layout group through the shared suffix: "edtCodBarCtb" gives "Ctb",
// and with it the "rgTipoLayout" group of that screen. An entry without a suffix has no group, and
// its code is then treated as a barcode.
ui::DBRadioGroup* TF_Titulo_Pagar_Detalhe_Modalidade::LayoutDoCodigo(QLineEdit* e) const {
    const QString sufixo = SufixoControle(e->objectName(), "edtCodBar");
    return sufixo.isEmpty() ? nullptr : qobject_cast<ui::DBRadioGroup*>(ControleBanco(sufixo, "rgTipoLayout"));
}

// The order matters: first the supplier's bank, then the check of the code, then the writes. Each
// refusal throws Abort, so nothing later in the method runs and a refused code never reaches the
// record from here.
void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoBoletoExit(QLineEdit* e) {
    const QString codigo = e->text();
    const int banco = BancoLinha();
    // The code-list banks want the supplier's bank first.
    if (PedeBancoFornecedor(banco) && !codigo.trimmed().isEmpty()) {
        auto* b = qobject_cast<QLineEdit*>(ControleBanco(SufixoBoleto(banco, Cnab240()), "dbeCodBancoBoleto"));
        if (b && b->text().trimmed().isEmpty()) {
            ui::Dialogs::messageBox(QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"),
                                    QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
            // The focus goes to the missing bank and not back to the code, so the user can fill it
            // in at once; the code already typed stays in its entry.
            b->setFocus();
            throw Abort();
        }
    }
    ui::DBRadioGroup* g = LayoutDoCodigo(e);
    // Item 1 is the typed line. Item 0, no item chosen (-1) and no group at all count as a
    // barcode.
    const bool linha = g && g->itemIndex() == 1;
    const QString m = Linha().fieldByName("MODALIDADE_PAGAMENTO").asString();
    // An empty entry may be left freely. A filled one is tested only when the bank, the layout and
    // the modality call for it, so some modalities let a code pass unchecked at this point.
    if (!codigo.isEmpty() && ModalidadeTestaCodigoBoleto(banco, Cnab240(), m)) {
        const QString erro = VerificaCodigoBoleto(codigo, linha);
        if (!erro.isEmpty()) {
            Erro(erro);
            e->setFocus();
            throw Abort();
        }
        // Santander keeps the barcode in the record, from either entry.
        if (banco == 33) {
            db::DataSet& q = Linha();
            // A code can be typed while the row is merely browsed, so the row is put into edit
            // before the field is set.
            if (!Editando(q)) q.edit();
            // The column holds a single form: a typed line is converted to its barcode first, a
            // barcode goes in as typed.
            q.fieldByName("CODIGO_BARRA_BOLETO").setAsString(linha ? LinhaDigitavelParaCodigoBarras(codigo) : codigo);
        }
    }
    // A typed line fills the record as soon as it is left; a barcode on Enter.
    if (linha) SetarCodBarraBoleto();
}

// Picks the entry by the row's bank and layout, not by the focus. For bank 237 that is the
// "Bradesco" entry under CNAB 240 and the "Pagfor" entry otherwise. Null for a bank without a slip
// screen.
QLineEdit* TF_Titulo_Pagar_Detalhe_Modalidade::EditCodigoBoleto() const {
    const QString sufixo = SufixoBoleto(BancoLinha(), Cnab240());
    if (sufixo.isEmpty()) return nullptr;
    return qobject_cast<QLineEdit*>(ControleBanco(sufixo, "edtCodBar"));
}

// Cuts the code into columns by the layout stored in the database. It reads and checks the whole
// layout, has the values computed, and writes to the row only at the end, so a refusal on the way
// leaves the row's columns as they were. Called by Enter and by leaving a typed line.
void TF_Titulo_Pagar_Detalhe_Modalidade::SetarCodBarraBoleto() {
    QLineEdit* e = EditCodigoBoleto();
    ui::DBRadioGroup* g = e ? LayoutDoCodigo(e) : nullptr;
    // Without a layout group there is no telling which of the two layouts applies, so the record
    // is left alone.
    if (!e || !g) return;
    const QString codigo = e->text();
    if (codigo.isEmpty() || codigo == QLatin1String("!")) return;
    // A typed line fills nothing unless its every digit agrees, whichever key
    // or exit brought it here: a mistyped value would be paid.
    if (g->itemIndex() == 1) {
        const QString erro = VerificaLinhaDigitavelBoleto(codigo);
        if (!erro.isEmpty()) {
            Erro(erro);
            e->setFocus();
            throw Abort();
        }
    }
    db::DataSet& q = Linha();
    db::Query leiaute(DataBaseName(), QStringLiteral("Q_LeiauteBoleto"));
    leiaute.sql().setText(
        QStringLiteral("SELECT NOME_CAMPO, POSICAO, TAMANHO FROM ZELTA_FIN.V_CONFIG_BOLETO "
                       "WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR AND TIPO = :TIPO ORDER BY ORDEM"));
    // The layout depends on the row's ID_TIPO_CODBAR. When that is null the SQL comparison matches
    // no row and campos stays empty.
    leiaute.paramByName(QStringLiteral("ID_TIPO_CODBAR")).setValue(q.fieldByName("ID_TIPO_CODBAR").value());
    // With no item chosen the index is -1, which is raised to 0, the barcode; CodigoBoletoExit
    // reads that case the same way.
    leiaute.paramByName(QStringLiteral("TIPO")).setAsInteger(std::max(0, g->itemIndex()));
    leiaute.open();
    QList<CampoLeiaute> campos;
    // The layout is copied to a list because it is walked three times: to check the names, to cut
    // the code and to clear the columns. The names are trimmed as they are used to look up fields.
    for (leiaute.first(); !leiaute.eof(); leiaute.next())
        campos.append({leiaute.fieldByName("NOME_CAMPO").asString().trimmed(),
                       int(leiaute.fieldByName("POSICAO").asInteger()),
                       int(leiaute.fieldByName("TAMANHO").asInteger())});
    leiaute.close();
    // Whatever happens, the grid then shows the record as it stands.
    auto recusa = [this](const QString& texto) {
        Erro(texto);
        MontaGradeCamposBoleto();
        // The Abort leaves the whole method, not just this lambda, so code after a call to recusa
        // runs only when nothing was refused.
        throw Abort();
    };
    // All the names are checked before the code is cut; the type lookup below calls fieldByName on
    // them and relies on their existence.
    for (const CampoLeiaute& c : campos)
        if (!q.findField(c.nomeCampo))
            recusa(QStringLiteral("O leiaute do código de barras cita o campo %1, que a modalidade não tem.")
                       .arg(c.nomeCampo));
    // The layout rows carry no type, so the callback tells the routine from the row's own columns
    // whether a piece is a date, a number or text.
    const PreenchimentoLeiaute r = PreencheLeiauteBoleto(codigo, campos, [&q](const QString& nome) {
        const db::FieldType t = q.fieldByName(nome).dataType();
        return t == db::FieldType::DateTime ? TipoColunaBoleto::Data
               : Numerica(t)                ? TipoColunaBoleto::Numero
                                            : TipoColunaBoleto::Texto;
    });
    if (!r.mensagem.isEmpty()) recusa(r.mensagem);
    // No values means nothing to store: the row is neither put into edit nor cleared.
    if (!r.valores.isEmpty()) {
        if (!Editando(q)) q.edit();
        // Clears the columns of the whole layout first, so that one the new code leaves without a
        // value does not keep that of the slip entered before.
        for (const CampoLeiaute& c : campos) q.fieldByName(c.nomeCampo).clear();
        for (const auto& [coluna, valor] : r.valores) q.fieldByName(coluna).setValue(valor);
    }
    MontaGradeCamposBoleto();
}

// The layout group of the row's own bank, for callers that have no entry at hand. Null when the
// bank has no slip screen or the screen has no such group.
ui::DBRadioGroup* TF_Titulo_Pagar_Detalhe_Modalidade::LayoutBoletoBanco() const {
    QLineEdit* e = EditCodigoBoleto();
    return e ? LayoutDoCodigo(e) : nullptr;
}

// Rebuilds Q_Grid as a query of constants: a SELECT per field, joined by UNION ALL, with
// description, value and column name as parameters. The values come from the row, so it has to run
// after the row was written.
void TF_Titulo_Pagar_Detalhe_Modalidade::MontaGradeCamposBoleto() {
    if (!MainTable || !MainTable->active()) return;
    ui::DBRadioGroup* g = LayoutBoletoBanco();
    db::DataSet& q = Linha();
    // Returns before Q_Grid is touched when there is no layout to show.
    if (!g || q.fieldByName("ID_TIPO_CODBAR").isNull()) return;
    db::Query pares(DataBaseName(), QStringLiteral("Q_CamposBoleto"));
    // DISTINCT gives one grid line to a column whose code pieces share a description. NVL lets
    // configuration rows without a layout type answer to type 0.
    pares.sql().setText(
        QStringLiteral("SELECT DISTINCT DESCRICAO, NOME_CAMPO FROM ZELTA_FIN.V_CONFIG_BOLETO "
                       "WHERE NVL(ID_TIPO_CODBAR, 0) = :ID_TIPO_CODBAR AND TIPO = :TIPO"));
    pares.paramByName(QStringLiteral("ID_TIPO_CODBAR")).setValue(q.fieldByName("ID_TIPO_CODBAR").value());
    pares.paramByName(QStringLiteral("TIPO")).setAsInteger(std::max(0, g->itemIndex()));
    pares.open();
    QStringList linhas;
    QList<std::array<QString, 3>> valores;
    for (pares.first(); !pares.eof(); pares.next()) {
        const QString nome = pares.fieldByName("NOME_CAMPO").asString().trimmed();
        QString valor;
        // A configured column that the row lacks is listed with a blank value here, whereas
        // SetarCodBarraBoleto refuses such a layout.
        if (db::Field* f = q.findField(nome)) {
            // The format drops trailing zeros and keeps at most two decimals, so 150.00 shows as
            // 150. A null number goes the other way and ends as a blank, not as 0.
            valor = Numerica(f->dataType()) && !f->isNull() ? core::formatFloat(QStringLiteral("0.##"), f->asDecimal())
                                                            : f->asString();
        }
        // An empty value is shown as one blank; SetaValorCampoBoleto turns that blank back into an
        // empty value when it writes.
        if (valor.isEmpty()) valor = QStringLiteral(" ");
        valores.append({pares.fieldByName("DESCRICAO").asString(), valor, nome});
    }
    pares.close();
    // While the flag is set SetaValorCampoBoleto returns at once, so closing and refilling the
    // grid cannot write half-built rows back into the record.
    gradeMontando_ = true;
    // The grid closes even when no field was found, and then stays closed, which
    // SetaValorCampoBoleto tests for.
    Q_Grid.close();
    if (!valores.isEmpty()) {
        // One row of the template per field; the texts go as bound values.
        for (int i = 0; i < valores.size(); ++i)
            linhas << QString(SQL_Boleto)
                          .replace(QStringLiteral("'/*DESCRICAO_CAMPO*/'"), QStringLiteral(":D%1").arg(i))
                          .replace(QStringLiteral("'/*VALOR_CAMPO*/'"), QStringLiteral(":V%1").arg(i))
                          .replace(QStringLiteral("'/*NOME_CAMPO*/'"), QStringLiteral(":N%1").arg(i));
        // With two fields the text uses :D0, :V0, :N0 in the first SELECT and :D1, :V1, :N1 in the
        // second. The placeholders are replaced together with their quotes, otherwise the names
        // would be plain text.
        Q_Grid.sql().setText(linhas.join(QStringLiteral(" UNION ALL ")));
        for (int i = 0; i < valores.size(); ++i) {
            Q_Grid.paramByName(QStringLiteral("D%1").arg(i)).setAsString(valores[i][0]);
            Q_Grid.paramByName(QStringLiteral("V%1").arg(i)).setAsString(valores[i][1]);
            Q_Grid.paramByName(QStringLiteral("N%1").arg(i)).setAsString(valores[i][2]);
        }
        Q_Grid.open();
    }
    gradeMontando_ = false;
}

// The way back from the grid to the record: false writes the grid's current line, true posts a
// pending edit and writes all lines.
void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todosCampos) {
    db::DataSet& q = Linha();
    if (gradeMontando_ || !Editando(q) || !Q_Grid.active() || Q_Grid.isEmpty()) return;
    auto escreve = [&] {
        const QString nome = Q_Grid.fieldByName("NOME_CAMPO").asString().trimmed();
        // Lines whose column the row does not have are passed over without a message.
        db::Field* f = nome.isEmpty() ? nullptr : q.findField(nome);
        if (!f) return;
        const QString valor = Q_Grid.fieldByName("VALOR_CAMPO").asString();
        if (Numerica(f->dataType())) {
            // A number typed in the grid goes in as a number, never as text the column cannot hold.
            const QString t = valor.trimmed();
            core::Decimal d;
            if (t.isEmpty()) {
                // An emptied number becomes null, not 0.
                f->clear();
            } else if (core::tryStrToDecimal(t, d)) {
                f->setAsDecimal(d);
            } else {
                Erro(QStringLiteral("O valor \"%1\" do campo %2 não é um número válido.")
                         .arg(t, Q_Grid.fieldByName("DESCRICAO_CAMPO").asString()));
                throw Abort();
            }
            return;
        }
        // Undoes the single blank that MontaGradeCamposBoleto shows for an empty value; other
        // texts go in unchanged.
        f->setAsString(valor == QLatin1String(" ") ? QString() : valor);
    };
    if (!todosCampos) {
        escreve();
        return;
    }
    gradeMontando_ = true;
    // The destructor lowers the flag also when escreve throws Abort. If it stayed up, later
    // changes in the grid would no longer reach the record.
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{gradeMontando_};
    // Posts first, so that the loop reads the value just typed and not the one before it.
    if (Q_Grid.state() == db::State::Edit) Q_Grid.post();
    const int atual = Q_Grid.recNo();
    for (Q_Grid.first(); !Q_Grid.eof(); Q_Grid.next()) escreve();
    // Brings the user back to the line he was on. A refused number skips this, so the grid stays
    // on the line that holds it.
    Q_Grid.setRecNo(atual);
}

// The one place where a bill's barcode becomes the row's columns. BlocoLinhaDigitavelExit also
// ends here once it has built the barcode from the typed line.
void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoBarraContasExit(QLineEdit* e) {
    const QString codigo = e->text();
    if (codigo.isEmpty()) return;
    TCodBarFEBRABAN r;
    const QString erro = DecompoeCodigoBarraFEBRABAN(codigo, EmissaoTitulo(), r);
    if (!erro.isEmpty()) {
        Erro(erro);
        e->setFocus();
        throw Abort();
    }
    db::DataSet& q = Linha();
    if (q.state() != db::State::Insert && q.state() != db::State::Edit) q.edit();
    q.fieldByName("CODIGO_BARRA_BOLETO").setAsString(r.codigoBarra);
    // A code without a due date leaves the column as it is, so a date entered by hand survives.
    if (r.DataVencimento.isValid())
        q.fieldByName("DATA_VENCIMENTO_BOLETO").setAsDateTime(r.DataVencimento.startOfDay());
    const QString blocos[] = {r.linhaDigitavelBloco1, r.linhaDigitavelBloco2, r.linhaDigitavelBloco3,
                              r.linhaDigitavelBloco4};
    for (int i = 0; i < 4; ++i)
        q.fieldByName(QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(i + 1)).setAsString(blocos[i]);
    q.fieldByName("LINHA_DIGITAVEL_BOLETO").setAsString(r.linhaDigitavel());
    q.fieldByName("VALOR").setAsDecimal(r.Valor);
    if (BancoLinha() == 33) q.fieldByName("VALOR_DOCUMENTO").setAsDecimal(r.Valor);
    const QString sufixo = SufixoControle(e->objectName(), "edtCodBarContas");
    // The due date is locked when the code supplied it and opened again when it did not, so the
    // user can enter it.
    if (auto* v = sufixo.isEmpty() ? nullptr : qobject_cast<ui::DBEdit*>(ControleBanco(sufixo, "dbeVencimentoBoleto")))
        v->setDataReadOnly(r.DataVencimento.isValid());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::BlocoLinhaDigitavelExit(ui::DBEdit* e) {
    QString sufixo;
    // The four block names are tried in turn until one fits; the suffix found tells the bank's
    // screen.
    for (const char* chave : kBlocosLinha)
        if (sufixo.isEmpty()) sufixo = SufixoControle(e->objectName(), chave);
    if (sufixo.isEmpty()) return;
    auto* g = qobject_cast<ui::DBRadioGroup*>(ControleBanco(
        sufixo, sufixo == QLatin1String("Sicoob") ? "rgTipoLayoutTributos" : "rgTipoLayoutCtaTriComCodigoBarra"));
    // The blocks are tested only when the typed line is the chosen entry.
    if (!g || g->itemIndex() != 1) return;
    auto bloco = [&](int n) {
        auto* b = qobject_cast<ui::DBEdit*>(ControleBanco(sufixo, kBlocosLinha[n - 1]));
        return b ? b->text() : QString();
    };
    const QString deixado = e->text();
    // Block 1 goes along with the block being left: in the FEBRABAN standard for bills the third
    // digit, which lies there, tells the modulus of the check digits.
    const ResultadoBloco r = VerificaBlocoLinhaDigitavel(bloco(1), deixado);
    if (!r.vazio()) {
        // A block has 12 digits, 11 of the code and a check digit. With a wrong length the focus
        // stays in the block on all screens. With 12 digits that fail, Banrisul and Sofisa send it
        // to block 1, or to the barcode entry for a warning.
        const bool contagem = deixado.size() != 12;
        const bool proprioBloco = sufixo != QLatin1String("Banrisul") && sufixo != QLatin1String("Sofisa");
        if (r.aviso)
            Aviso(r.mensagem);
        else
            Erro(r.mensagem);
        QWidget* foco = e;
        if (!contagem && !proprioBloco)
            foco = ControleBanco(sufixo, r.aviso ? "edtCodBarContas" : kBlocosLinha[0]);
        if (foco) foco->setFocus();
        throw Abort();
    }
    const QString linha = bloco(1) + bloco(2) + bloco(3) + bloco(4);
    // Four blocks of 12 make 48. Until the last one is filled the exit ends here: after two blocks
    // there are 24 digits and nothing is written.
    if (linha.size() != 48) return;
    QString barra;
    // Dropping each block's check digit leaves 4 x 11 = 44 digits, the length of the barcode.
    for (int n = 1; n <= 4; ++n) barra += bloco(n).left(11);
    db::DataSet& q = Linha();
    if (!Editando(q)) q.edit();
    q.fieldByName("CODIGO_BARRA_BOLETO").setAsString(barra);
    if (auto* c = qobject_cast<QLineEdit*>(ControleBanco(sufixo, "edtCodBarContas"))) {
        // The text must be set before the call, since CodigoBarraContasExit takes the code from
        // the entry. It then fills the due date, the value and the blocks as if the barcode had
        // been read.
        c->setText(barra);
        CodigoBarraContasExit(c);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ControlaEdicaoCodigoBarraTributo(const QString& modo) {
    const QString sufixo = SufixoContas(BancoLinha());
    if (sufixo.isEmpty()) return;
    // "B" opens the barcode and locks the blocks; any other mode does the reverse, so one of the
    // two is always the source and the other the result.
    const bool barra = modo == QLatin1String("B");
    if (auto* e = qobject_cast<QLineEdit*>(ControleBanco(sufixo, "edtCodBarContas"))) e->setReadOnly(!barra);
    for (const char* chave : kBlocosLinha)
        if (auto* e = qobject_cast<ui::DBEdit*>(ControleBanco(sufixo, chave))) e->setDataReadOnly(barra);
    // The due date's lock does not depend on the mode but on the barcode already in the row.
    if (auto* v = qobject_cast<ui::DBEdit*>(ControleBanco(sufixo, "dbeVencimentoBoleto")))
        v->setDataReadOnly(
            VerificaVencimentoCodigoBarra(Linha().fieldByName("CODIGO_BARRA_BOLETO").asString(), EmissaoTitulo()));
}

} // namespace zelta

namespace zelta {

// When several types of a bank are marked as default the lowest ID wins; 0 means the bank has
// none.
int TF_Titulo_Pagar_Detalhe_Modalidade::RetornaTipoCodBarPadrao(int banco) {
    return db::Query::scalar(
               QStringLiteral("SELECT ID_TIPO_CODBAR FROM ZELTA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = :BANCO "
                              "AND CODIGO_BARRA_PADRAO = 1 ORDER BY ID_TIPO_CODBAR"),
               {{QStringLiteral("BANCO"), banco}}, 0)
        .toInt();
}

} // namespace zelta
